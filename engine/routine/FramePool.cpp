/*
 * Hands out memory for routine frames and takes it back. Allocate uses the open pool when size and
 * thread allow, otherwise the general heap, and records the choice in a header before the frame.
 * Release reads that header to return the memory to the right place. A closed pool stays alive
 * until its count of outstanding frames reaches zero.
 */
#include "engine/routine/FramePool.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define ENGINE_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ENGINE_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define ENGINE_POISON(p, n) ((void)(p), (void)(n))
#define ENGINE_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine::detail {

namespace {
FramePool* g_open = nullptr;  // the pool new frames come from (the running scheduler's)
}

// Sits before every frame: where it came from, and the free-list link while it is free. Its size
// is a multiple of 16, so the frame after it keeps the alignment operator new gives.
struct alignas(16) FramePool::Header {
    FramePool* pool;  // null: the general heap
    std::uint32_t cls;
    Header* next;  // free list (only while free)
};

namespace {
constexpr std::size_t kHeaderBytes = sizeof(FramePool::Header);
static_assert(kHeaderBytes % 16 == 0);
}  // namespace

FramePool* FramePool::Open() {
    auto* p = new FramePool();
    g_open = p;
    return p;
}

void FramePool::Close() {
    // Another pool may have been opened since, and that one has to stay current.
    if (g_open == this) g_open = nullptr;
    open_ = false;
    if (outstanding_ == 0) delete this;
}

FramePool::~FramePool() {
    for (void* b : blocks_) {
        // Freed frames inside the block may still be poisoned, so the mark is lifted before the
        // memory goes back.
        ENGINE_UNPOISON(b, kBlockBytes);
        ::operator delete(b);
    }
}

void* FramePool::Allocate(std::size_t size) {
    const std::size_t total = size + kHeaderBytes;
    // Rounds up to whole grains and counts from zero. With a 32-byte header, a 100-byte frame
    // totals 132, needs three grains and gets class 2, which is 192 bytes.
    const std::size_t cls = (total + kGrain - 1) / kGrain - 1;
    FramePool* pool = g_open;
    Header* h;
    if (pool && cls < kClasses && pool->thread_ == std::this_thread::get_id()) {
        h = static_cast<Header*>(pool->Take(cls));
        h->pool = pool;
        h->cls = static_cast<std::uint32_t>(cls);
        ++pool->outstanding_;
    } else {
        h = static_cast<Header*>(::operator new(total));
        h->pool = nullptr;
        h->cls = 0;
    }
    return reinterpret_cast<char*>(h) + kHeaderBytes;
}

void FramePool::Release(void* frame) noexcept {
    if (!frame) return;
    auto* h = reinterpret_cast<Header*>(static_cast<char*>(frame) - kHeaderBytes);
    FramePool* pool = h->pool;
    if (!pool) {
        ::operator delete(h);
        return;
    }
    pool->Give(h);
    // The last frame of a closed pool deletes the pool, so it must not be touched after this.
    if (--pool->outstanding_ == 0 && !pool->open_) delete pool;
}

void* FramePool::Take(std::size_t cls) {
    const std::size_t bytes = (cls + 1) * kGrain;
    if (Header* h = free_[cls]) {
        free_[cls] = h->next;
        ENGINE_UNPOISON(reinterpret_cast<char*>(h) + kHeaderBytes, bytes - kHeaderBytes);
        return h;
    }
    // Also true on the first call, when both pointers are null. The rest of the old block is left
    // unused until the pool is deleted.
    if (static_cast<std::size_t>(end_ - next_) < bytes) {
        next_ = static_cast<char*>(::operator new(kBlockBytes));
        end_ = next_ + kBlockBytes;
        blocks_.push_back(next_);
    }
    char* p = next_;
    next_ += bytes;
    return p;
}

void FramePool::Give(Header* h) noexcept {
    const std::size_t bytes = (h->cls + 1) * kGrain;
    // The header stays unpoisoned because the free-list link and the class are read from it later.
    ENGINE_POISON(reinterpret_cast<char*>(h) + kHeaderBytes, bytes - kHeaderBytes);
    h->next = free_[h->cls];
    free_[h->cls] = h;
}

}  // namespace engine::detail
