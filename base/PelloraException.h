#pragma once

#include <exception>
#include <string>

// The one exception type for errors meant for the player. It carries a short
// message (what()) and a longer detail that the error box shows below it.
class PelloraException : public std::exception {
public:
    PelloraException(const char* message, const char* detail);
    PelloraException(std::string message, std::string detail);

    const char* what() const noexcept override;
    virtual const char* detail() const noexcept;

private:
    std::string m_message;
    std::string m_detail;
};
