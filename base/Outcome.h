#pragma once

#include <cassert>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>

// How something that may fail without being a program error went: a file
// call, a download, a check of a file the player brought. A failure carries
// its reason in words for the player ("Permission denied", "The server
// answered 404 Not Found."), ready to be shown under the program's own
// message. Errors of the operations that throw PelloraException are still
// thrown; an Outcome is for what the caller decides about. (Not "Status":
// Xlib, which the toolkit's drawing headers include, defines that name as a
// macro.)
//
// Cancelling is one of these outcomes too: whatever the player stopped
// answers with a cancelled Outcome, which is not ok().
class [[nodiscard]] Outcome {
public:
    Outcome() = default;  // success
    static Outcome failure(std::string reason);
    // The reason the system gives for `error` (an errno value).
    static Outcome systemError(int error);
    // The server could not be reached at all (no name, no connection, no
    // answer in time): the network, not the server, is to blame.
    static Outcome unreachable(std::string reason);
    // Stopped by the player; `reason`, when given, says what was stopped.
    static Outcome cancelled(std::string reason = std::string());

    bool ok() const { return m_kind == Kind::Ok; }
    bool isUnreachable() const { return m_kind == Kind::Unreachable; }
    bool isCancelled() const { return m_kind == Kind::Cancelled; }
    // Why it failed, for the player; empty on success.
    const std::string& reason() const { return m_reason; }

private:
    enum class Kind { Ok, Failed, Unreachable, Cancelled };
    Outcome(Kind kind, std::string reason) : m_kind(kind), m_reason(std::move(reason)) {}

    Kind m_kind = Kind::Ok;
    std::string m_reason;
};

// A value, or the Outcome that says why there is none.
template <class T>
class [[nodiscard]] Result {
public:
    Result(const T& value) : m_value(value) {}
    Result(T&& value) : m_value(std::move(value)) {}
    // `status` is a failure: a Result made of a success has a value.
    Result(Outcome status) : m_status(std::move(status)) { assert(!m_status.ok()); }

    bool ok() const { return m_status.ok(); }
    const Outcome& status() const { return m_status; }
    const std::string& reason() const { return m_status.reason(); }

    // Only when ok().
    T& value() { return *m_value; }
    const T& value() const { return *m_value; }
    T& operator*() { return *m_value; }
    const T& operator*() const { return *m_value; }
    T* operator->() { return &*m_value; }
    const T* operator->() const { return &*m_value; }

private:
    std::optional<T> m_value;
    Outcome m_status;
};

// Told now and then how far a long piece of work is, as the parts done and
// the parts in all; returning false cancels it, and the work then answers
// with Outcome::cancelled().
using ProgressFunction = std::function<bool(std::size_t done, std::size_t total)>;
