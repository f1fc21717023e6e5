#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace tvt {

// Work items 0 to count - 1 done on as many threads as the machine has cores (at most one a
// item), taken by the caller one by one in their order: take(i) waits for item i alone, so the
// caller works on it while the later ones are still being done. Items not begun are left undone
// once the work is destroyed, which waits for those under way.
template <typename Result> class OrderedWork {
public:
    OrderedWork(std::size_t count, std::function<Result(std::size_t)> work)
        : m_work(std::move(work)), m_results(count)
    {
        const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
        for (std::size_t i = 0; i < std::min(count, cores); ++i)
            m_threads.emplace_back([this] { run(); });
    }
    ~OrderedWork()
    {
        m_next = m_results.size(); // nothing more is begun
        for (std::thread& thread : m_threads)
            thread.join();
    }
    OrderedWork(const OrderedWork&) = delete;
    OrderedWork& operator=(const OrderedWork&) = delete;

    // Item i's result, once it is done; each taken once.
    Result take(std::size_t i)
    {
        std::unique_lock lock(m_mutex);
        m_done.wait(lock, [&] { return m_results[i].has_value(); });
        Result result = std::move(*m_results[i]);
        m_results[i].reset();
        return result;
    }

private:
    void run()
    {
        for (std::size_t i; (i = m_next.fetch_add(1)) < m_results.size();) {
            Result result = m_work(i);
            {
                const std::lock_guard lock(m_mutex);
                m_results[i].emplace(std::move(result));
            }
            m_done.notify_all();
        }
    }

    std::function<Result(std::size_t)> m_work;
    std::vector<std::optional<Result>> m_results;
    std::atomic<std::size_t> m_next{0};
    std::mutex m_mutex;
    std::condition_variable m_done;
    std::vector<std::thread> m_threads;
};

} // namespace tvt
