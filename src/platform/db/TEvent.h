#pragma once

#include <QObject>
#include <QPointer>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// An event that any number of listeners join, so that a rule added later
// never replaces one that was there before.
//
// Listeners run in the order they joined. What one throws goes to the
// raiser and the listeners after it do not run: a data set's listener that
// calls Abort() refuses the operation for all of them. A listener joined
// with a context object runs only while that object lives. A listener that
// joins while the event runs is first called the next time; one that leaves
// is not called again, not even later in the same run. A listener that
// destroys the event (with the object that owns it) ends the run: no
// listener after it is called and the run touches the event no more. The
// owner's own code after it raised the event is then gone too, so an owner
// whose listeners may close it (a data set's window) lets them do it with
// deleteLater.
//
// Not a Qt signal because a listener may throw through it, which a Qt
// signal does not allow.
template <class... Args>
class TEvent {
public:
    using Listener = std::function<void(Args...)>;

    TEvent() = default;
    ~TEvent() { *m_alive = false; }
    TEvent(const TEvent&) = delete;
    TEvent& operator=(const TEvent&) = delete;

    // Joins the listener; the number it returns is what Leave takes.
    int Join(Listener listener) { return join(nullptr, false, std::move(listener)); }
    // Joins the listener for as long as the context lives.
    int Join(const QObject* context, Listener listener) { return join(context, true, std::move(listener)); }
    // Joins the listener ahead of those already there: a part that must
    // tidy its own state before the rules that were there first run (while
    // the event runs, it joins last).
    int JoinFirst(const QObject* context, Listener listener)
    {
        const int id = join(context, true, std::move(listener));
        if (id != 0 && m_raising == 0)
            std::rotate(m_entries.begin(), m_entries.end() - 1, m_entries.end());
        return id;
    }
    void Leave(int id)
    {
        for (Entry& entry : m_entries) {
            if (entry.Id == id)
                entry.Call = nullptr;
        }
        compact();
    }
    // Every listener leaves.
    void Clear()
    {
        for (Entry& entry : m_entries)
            entry.Call = nullptr;
        compact();
    }
    bool IsEmpty() const
    {
        for (const Entry& entry : m_entries) {
            if (entry.Call && (!entry.HasContext || entry.Context))
                return false;
        }
        return true;
    }

    void operator()(Args... args)
    {
        if (m_paused)
            return;
        const Raising raising(*this);
        const size_t joined = m_entries.size();
        for (size_t i = 0; i < joined; ++i) {
            const Entry& entry = m_entries[i];
            if (!entry.Call || (entry.HasContext && !entry.Context))
                continue;
            // Held apart from the list, which the listener may make grow.
            const std::shared_ptr<const Listener> call = entry.Call;
            (*call)(args...);
            if (raising.EventGone())
                return;
        }
    }

    // While one lives the event calls no listener (a row taken up again
    // that is no new row of the user's).
    class Pause {
    public:
        explicit Pause(TEvent& event)
            : m_event(event)
            , m_alive(event.m_alive)
            , m_was(std::exchange(event.m_paused, true))
        {
        }
        ~Pause()
        {
            if (*m_alive)
                m_event.m_paused = m_was;
        }
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;

    private:
        TEvent& m_event;
        std::shared_ptr<const bool> m_alive;
        bool m_was;
    };
    bool Paused() const { return m_paused; }

private:
    struct Entry {
        int Id = 0;
        bool HasContext = false;
        QPointer<const QObject> Context;
        std::shared_ptr<const Listener> Call;
    };
    // Counts the runs under way, so that the list is tidied only when none is.
    class Raising {
    public:
        explicit Raising(TEvent& event)
            : m_event(event)
            , m_alive(event.m_alive)
        {
            ++m_event.m_raising;
        }
        ~Raising()
        {
            if (EventGone())
                return;
            --m_event.m_raising;
            m_event.compact();
        }
        bool EventGone() const { return !*m_alive; }
        Raising(const Raising&) = delete;
        Raising& operator=(const Raising&) = delete;

    private:
        TEvent& m_event;
        std::shared_ptr<const bool> m_alive;
    };

    int join(const QObject* context, bool hasContext, Listener listener)
    {
        compact();
        if (!listener)
            return 0;
        m_entries.push_back(
            Entry{++m_lastId, hasContext, context, std::make_shared<const Listener>(std::move(listener))});
        return m_lastId;
    }
    void compact()
    {
        if (m_raising > 0)
            return;
        std::erase_if(m_entries,
            [](const Entry& entry) { return !entry.Call || (entry.HasContext && !entry.Context); });
    }

    std::vector<Entry> m_entries;
    int m_lastId = 0;
    int m_raising = 0;
    bool m_paused = false;
    // Outlives the event while a run or a pause still holds it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
