/*
 * Builds the Outcomes that are not a success: the factories pair a Kind with its reason, and
 * systemError goes through failure, so it gives Kind::Failed.
 */
#include "base/Outcome.h"

#include <cstring>

Outcome Outcome::failure(std::string reason)
{
    return Outcome(Kind::Failed, std::move(reason));
}

Outcome Outcome::systemError(int error)
{
    return failure(std::strerror(error));
}

Outcome Outcome::unreachable(std::string reason)
{
    return Outcome(Kind::Unreachable, std::move(reason));
}

Outcome Outcome::cancelled(std::string reason)
{
    return Outcome(Kind::Cancelled, std::move(reason));
}
