#pragma once

#include <QtGlobal>

#include <functional>
#include <utility>

// A function one part of the program gives another once, when the two are
// put together (tests give their own). Called before it was given, it
// stops with an assertion rather than quietly doing nothing; a build
// without assertions throws std::bad_function_call.
template <class Signature>
class THook;

template <class R, class... Args>
class THook<R(Args...)> : public std::function<R(Args...)> {
public:
    using std::function<R(Args...)>::function;
    using std::function<R(Args...)>::operator=;

    R operator()(Args... args) const
    {
        Q_ASSERT_X(static_cast<bool>(*this), "THook", "a hook is called that was never given");
        return std::function<R(Args...)>::operator()(std::forward<Args>(args)...);
    }
};
