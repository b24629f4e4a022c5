// Binds functions of the system's gdi32 by name at their first call.
//
// The Windows build gets the five raster calls of the core from gdi32, but
// not through the import table: each is looked up by name when first called
// and the address is kept for every later call. This header stays free of
// the platform's headers, so that it can sit beside dissolve/raster/gdi.h,
// whose types are our own.
#pragma once

#include <atomic>

namespace gdi32 {

// The address of `name` in gdi32.dll, which is loaded on the first call.
// Throws RuntimeError naming the function and the system's reason when the
// library or the function cannot be found.
void* BindByName(const char* name);

// One gdi32 function of type `Function` (with its calling convention),
// bound when first called. Concurrent first calls bind it twice, to the
// same address.
template <typename Function>
class BoundFunction {
public:
    explicit constexpr BoundFunction(const char* name) : name_(name) {}

    template <typename... Arguments>
    auto operator()(Arguments... arguments) {
        Function* function = address_.load(std::memory_order_acquire);
        if (function == nullptr) {
            function = reinterpret_cast<Function*>(BindByName(name_));
            address_.store(function, std::memory_order_release);
        }
        return function(arguments...);
    }

private:
    const char* name_;
    std::atomic<Function*> address_{nullptr};
};

}  // namespace gdi32
