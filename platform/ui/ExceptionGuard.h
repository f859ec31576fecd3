#pragma once

#include <QObject>
#include <exception>
#include <functional>
#include <type_traits>

namespace ui {

// Where exceptions that leave an event handler go: the library's error form
// once the host has handed its session over. Qt must never see an exception.
using ExceptionHandler = std::function<void(QObject* sender, std::exception_ptr error)>;
void setExceptionHandler(ExceptionHandler handler);
// Shows the error through the handler; a silent abort shows nothing. Never throws.
void handleException(QObject* sender, std::exception_ptr error) noexcept;

// Runs an event handler; whatever it throws goes to the handler.
template <class F> void guard(QObject* sender, F&& handler) noexcept {
    try {
        std::forward<F>(handler)();
    } catch (...) {
        handleException(sender, std::current_exception());
    }
}

// The same, telling whether the handler ran to its end (false when it threw).
template <class F> bool guarded(QObject* sender, F&& handler) noexcept {
    bool completed = false;
    guard(sender, [&] {
        std::forward<F>(handler)();
        completed = true;
    });
    return completed;
}

// Connects a signal to a handler that runs under the guard; like a slot, the
// handler may take fewer arguments than the signal gives.
template <class Sender, class Signal, class F>
QMetaObject::Connection on(Sender* sender, Signal signal, QObject* context, F handler) {
    return QObject::connect(sender, signal, context, [sender, handler](auto&&... args) {
        guard(sender, [&] {
            if constexpr (std::is_invocable_v<const F&, decltype(args)...>)
                handler(std::forward<decltype(args)>(args)...);
            else
                handler();
        });
    });
}

} // namespace ui
