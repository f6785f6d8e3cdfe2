#pragma once
// Where routine frames live. Each scheduler opens a pool; frames made while it is open come from
// size classes carved out of large blocks and go back to a free list of their class when they end,
// last in first out. Frames of routines started together sit side by side, a routine started after
// another ended reuses its still-warm frame, and ending thousands of routines at once (a big tree
// destroyed) costs a list push each instead of thousands of frees scattered among the objects'
// own blocks, which left the general heap fragmented for everything made next.
// Rules: frames are made and freed on the pool's thread (routines are main-thread only; a frame
// made on another thread comes from the general heap); a pool closed by its scheduler is freed once
// its last frame is, so a routine value that outlives the runtime is still freed safely. Under
// AddressSanitizer a free frame is poisoned, so a use after its end is still caught.
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

namespace engine::detail {

class FramePool {
  public:
    /// Makes a pool and makes it the one new frames come from.
    static FramePool* Open();
    /// Its scheduler is gone: new frames no longer come from it, and it is freed with its last frame.
    void Close();

    /// Memory for a frame of `size` bytes: from the open pool, else the general heap.
    static void* Allocate(std::size_t size);
    /// Gives a frame back to where it came from.
    static void Release(void* frame) noexcept;

    /// Frames out of this pool now (tests).
    std::size_t outstanding() const { return outstanding_; }

    struct Header;

  private:
    static constexpr std::size_t kGrain = 64;              // size classes step by this
    static constexpr std::size_t kClasses = 16;            // up to 1 KiB with the header
    static constexpr std::size_t kBlockBytes = 64 * 1024;  // carved into frames as needed

    FramePool() = default;
    ~FramePool();
    void* Take(std::size_t cls);
    void Give(Header* h) noexcept;

    std::thread::id thread_ = std::this_thread::get_id();
    std::vector<void*> blocks_;
    Header* free_[kClasses] = {};
    char* next_ = nullptr;  // the unused rest of the newest block
    char* end_ = nullptr;
    std::size_t outstanding_ = 0;
    bool open_ = true;
};

}  // namespace engine::detail
