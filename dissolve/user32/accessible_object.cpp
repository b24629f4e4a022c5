/*
 * Answers WM_GETOBJECT with a COM object wrapped around the system's standard client object.
 * AnswerGetObject obtains the standard object, gives its reference to the wrapper and has
 * LresultFromObject turn the wrapper into the message's result. From then on clients call the
 * wrapper, which answers name, role and focus itself where it can and passes other questions
 * through. Its reference count decides how long both objects live: the last Release deletes the
 * wrapper, and that releases the system's object.
 */
#include "dissolve/user32/accessible_object.h"

namespace user32 {

namespace {

// The system's client object with the name and role of the object itself
// replaced; everything else, and every child, is the system's.
class AnnotatedAccessible final : public IAccessible {
public:
    // Takes over the caller's reference to `system`, so there is no AddRef here and the caller
    // must not release it afterwards. The text is copied, because a client may hold the object
    // long after the caller's AccessibleText is gone.
    AnnotatedAccessible(HWND hwnd, IAccessible* system, const AccessibleText& text)
        : hwnd_(hwnd), system_(system), text_(text) {}

    // IUnknown: our object stands for IAccessible and IDispatch; what else the
    // system's object offers (IEnumVARIANT, IOleWindow) is its own.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (object == nullptr) return E_POINTER;
        if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDispatch) ||
            IsEqualIID(id, IID_IAccessible)) {
            *object = static_cast<IAccessible*>(this);
            // The pointer handed out carries a reference of its own, which the client gives back
            // with Release.
            AddRef();
            return S_OK;
        }
        return system_->QueryInterface(id, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    ULONG STDMETHODCALLTYPE Release() override {
        // The new count is kept in a local because `references_` no longer exists after `delete
        // this`.
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch, as the system's object answers it.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return system_->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return system_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return system_->GetIDsOfNames(id, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                     UINT* wrong) override {
        return system_->Invoke(member, id, locale, flags, parameters, result, exception, wrong);
    }

    // What we say of the object itself.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        // A client asks about the object as VT_I4 with 0 and gets our name; VT_I4 with 3, a child
        // element, goes to the system's object.
        if (!is_self(child)) return system_->get_accName(child, name);
        return text_of(text_.name, name);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!is_self(child)) return system_->get_accRole(child, role);
        if (role == nullptr) return E_POINTER;
        // A role given as a VT_I4 number owns no memory, so the client has nothing to free.
        role->vt = VT_I4;
        role->lVal = text_.role;
        return S_OK;
    }

    // The rest, as the system's object answers it.
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return system_->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return system_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        return system_->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return system_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return system_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return system_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return system_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return system_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return system_->get_accKeyboardShortcut(child, shortcut);
    }
    // A focused child window as its client object, which names it; the
    // system's answer, its window object, may have no name.
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        if (focus == nullptr) return E_POINTER;
        // GetFocus sees only the calling thread's windows; with the focus elsewhere it returns
        // null and the system's object answers.
        const HWND focused = GetFocus();
        IDispatch* child = nullptr;
        // IsChild accepts descendants at any depth but not `hwnd_` itself, so a focus on the
        // window itself is also left to the system's object.
        if (focused != nullptr && IsChild(hwnd_, focused) &&
            SUCCEEDED(AccessibleObjectFromWindow(focused, static_cast<DWORD>(OBJID_CLIENT),
                                                 IID_IDispatch,
                                                 reinterpret_cast<void**>(&child))) &&
            child != nullptr) {
            // The reference that AccessibleObjectFromWindow returned moves into the VARIANT; the
            // client drops it by clearing that, so it is not released here.
            focus->vt = VT_DISPATCH;
            focus->pdispVal = child;
            return S_OK;
        }
        return system_->get_accFocus(focus);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        return system_->get_accSelection(selection);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return system_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return system_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override {
        return system_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return system_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override {
        return system_->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return system_->accDoDefaultAction(child);
    }
    // Leaves `text_` as it is: get_accName goes on giving our name for the object itself.
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return system_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return system_->put_accValue(child, value);
    }

private:
    // Private, so that the object can end only through Release, never on a stack or by an outside
    // delete. It gives back the reference taken over in the constructor.
    ~AnnotatedAccessible() { system_->Release(); }

    // The type is tested first because `lVal` shares a union with the other kinds of value; a
    // child given as anything but VT_I4 counts as not self.
    static bool is_self(const VARIANT& child) {
        return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
    }

    // Gives the client a copy to free with SysFreeString. An empty text still yields a non-null
    // BSTR, so null here means that memory ran out.
    static HRESULT text_of(const std::wstring& text, BSTR* out) {
        if (out == nullptr) return E_POINTER;
        *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        return *out != nullptr ? S_OK : E_OUTOFMEMORY;
    }

    HWND hwnd_;
    // One owned reference, held from construction to destruction.
    IAccessible* system_;
    AccessibleText text_;
    // Starts at 1 for the creator, which AnswerGetObject drops once the result is made.
    LONG references_ = 1;
};

}  // namespace

LRESULT AnswerGetObject(HWND hwnd, WPARAM wparam, LPARAM lparam, const AccessibleText& text) {
    // The object id is a 32-bit value, and OBJID_CLIENT is -4. In a 64-bit LPARAM it may arrive as
    // 0x00000000FFFFFFFC, which equals -4 only after both sides are cut to LONG.
    if (static_cast<LONG>(lparam) != static_cast<LONG>(OBJID_CLIENT))
        return DefWindowProcW(hwnd, WM_GETOBJECT, wparam, lparam);
    // Handing the object to another process goes through COM; an apartment
    // that is there already is left as it is.
    static const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    (void)com;
    IAccessible* system = nullptr;
    // Without a standard object there is nothing to wrap, so the window falls back to the default
    // answer.
    if (FAILED(CreateStdAccessibleObject(hwnd, OBJID_CLIENT, IID_IAccessible,
                                         reinterpret_cast<void**>(&system))) ||
        system == nullptr)
        return DefWindowProcW(hwnd, WM_GETOBJECT, wparam, lparam);
    auto* annotated = new AnnotatedAccessible(hwnd, system, text);
    const LRESULT answer = LresultFromObject(IID_IAccessible, wparam, annotated);
    // LresultFromObject keeps the references it needs, so the creator's goes here on success and
    // failure alike. If it failed and kept none, the count falls from 1 to 0 and both objects are
    // freed; the error code it returned is still the answer.
    annotated->Release();
    return answer;
}

}  // namespace user32
