/*
 * Reads rectangles of the root window through one shared-memory segment sized for the whole
 * screen. The constructor makes the segment, maps it here and attaches the server to it; a capture
 * then lays a fresh image header over that memory, has the server fill it and turns the pixels
 * into an Image. A capture overwrites the pixels of the one before, so two on the same object must
 * not overlap.
 */
#include "tests/e2e/harness/shm_screen.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <stdexcept>

#include "tests/e2e/harness/screen.h"

namespace e2e {

ShmScreen::ShmScreen(Display* display) : display_(display) {
    if (!XShmQueryExtension(display_))
        throw std::runtime_error("the X server shares no memory (MIT-SHM)");
    const int screen = DefaultScreen(display_);
    screen_image_ =
        XShmCreateImage(display_, DefaultVisual(display_, screen),
                        static_cast<unsigned>(DefaultDepth(display_, screen)), ZPixmap, nullptr,
                        &segment_, static_cast<unsigned>(DisplayWidth(display_, screen)),
                        static_cast<unsigned>(DisplayHeight(display_, screen)));
    if (!screen_image_) throw std::runtime_error("cannot make a shared image of the screen");
    // One row's bytes times the rows: at 4 bytes a pixel, 1920 by 1080 takes 7680 * 1080 = 8294400
    // bytes. An area within the screen needs no more than that.
    segment_.shmid = shmget(IPC_PRIVATE,
                            static_cast<std::size_t>(screen_image_->bytes_per_line) *
                                static_cast<std::size_t>(screen_image_->height),
                            IPC_CREAT | 0600);
    if (segment_.shmid < 0) {
        XDestroyImage(screen_image_);
        throw std::runtime_error("cannot make a shared-memory segment for the screen");
    }
    void* memory = shmat(segment_.shmid, nullptr, 0);
    // Marked for removal before the result of shmat is looked at, so that the segment goes with
    // its last detach, even if the mapping failed or this process dies.
    shmctl(segment_.shmid, IPC_RMID, nullptr);
    if (memory == reinterpret_cast<void*>(-1)) {
        XDestroyImage(screen_image_);
        throw std::runtime_error("cannot attach a shared-memory segment for the screen");
    }
    segment_.shmaddr = screen_image_->data = static_cast<char*>(memory);
    segment_.readOnly = False;
    XShmAttach(display_, &segment_);
    // Read once whole, so that no reading while a program is timed waits for
    // either side to map the segment's pages first.
    XShmGetImage(display_, DefaultRootWindow(display_), screen_image_, 0, 0, AllPlanes);
}

ShmScreen::~ShmScreen() {
    XShmDetach(display_, &segment_);
    // The server has to handle the detach before the memory is unmapped here.
    XSync(display_, False);
    shmdt(segment_.shmaddr);
    // Cleared so that destroying the image leaves the segment's memory alone.
    screen_image_->data = nullptr;
    XDestroyImage(screen_image_);
}

Image ShmScreen::capture(const Rect& area, std::chrono::steady_clock::time_point* read_at) {
    XImage* shot = XShmCreateImage(display_, DefaultVisual(display_, DefaultScreen(display_)),
                                   static_cast<unsigned>(screen_image_->depth), ZPixmap,
                                   segment_.shmaddr, &segment_, static_cast<unsigned>(area.width),
                                   static_cast<unsigned>(area.height));
    if (!shot) throw std::runtime_error("cannot make a shared image of the window");
    // The image's pixels are the segment's, which stays.
    struct Header {
        XImage* image;
        ~Header() {
            image->data = nullptr;
            XDestroyImage(image);
        }
    } header{shot};
    const bool read =
        XShmGetImage(display_, DefaultRootWindow(display_), shot, area.x, area.y, AllPlanes);
    *read_at = std::chrono::steady_clock::now();
    if (!read)
        throw std::runtime_error("cannot read the screen at " + std::to_string(area.x) + "," +
                                 std::to_string(area.y));
    return ImageOf(*shot);
}

}  // namespace e2e
