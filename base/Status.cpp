/*
 * Builds the unsuccessful kinds of Status around a reason text; systemError takes that text from
 * strerror and ends as Kind::Failed.
 */
#include "base/Status.h"

#include <cstring>

Status Status::failure(std::string reason)
{
    return Status(Kind::Failed, std::move(reason));
}

Status Status::systemError(int error)
{
    return failure(std::strerror(error));
}

Status Status::unreachable(std::string reason)
{
    return Status(Kind::Unreachable, std::move(reason));
}

Status Status::cancelled(std::string reason)
{
    return Status(Kind::Cancelled, std::move(reason));
}
