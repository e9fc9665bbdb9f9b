#pragma once
#include <array>
#include <atomic>
#include <cstddef>

namespace engine::audio {

// A fixed ring for one producer thread and one consumer thread. Neither side ever waits for the other:
// a push into a full ring fails, a pop from an empty one finds nothing.
template <class T, std::size_t Capacity>
class CommandQueue {
public:
    bool Push(const T& item) {
        const std::size_t tail = tail_.load(std::memory_order_relaxed);
        const std::size_t next = (tail + 1) % Capacity;
        if (next == head_.load(std::memory_order_acquire)) return false;
        items_[tail] = item;
        tail_.store(next, std::memory_order_release);
        return true;
    }

    bool Pop(T& out) {
        const std::size_t head = head_.load(std::memory_order_relaxed);
        if (head == tail_.load(std::memory_order_acquire)) return false;
        out = items_[head];
        head_.store((head + 1) % Capacity, std::memory_order_release);
        return true;
    }

private:
    std::array<T, Capacity> items_{};
    std::atomic<std::size_t> head_{0};
    std::atomic<std::size_t> tail_{0};
};

}  // namespace engine::audio
