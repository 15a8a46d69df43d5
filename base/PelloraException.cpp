/*
 * Keeps both texts in strings of its own, so the pointers from what() and detail() stay valid
 * while the exception lives; a null argument becomes empty text.
 */
#include "base/PelloraException.h"

#include <utility>

PelloraException::PelloraException(const char* message, const char* detail)
    : m_message(message ? message : ""), m_detail(detail ? detail : "")
{
}

PelloraException::PelloraException(std::string message, std::string detail)
    : m_message(std::move(message)), m_detail(std::move(detail))
{
}

const char* PelloraException::what() const noexcept
{
    return m_message.c_str();
}

const char* PelloraException::detail() const noexcept
{
    return m_detail.c_str();
}
