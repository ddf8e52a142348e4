#include "tessera/LocalAnswers.h"

namespace vx {

std::weak_ptr<LocalAnswers>& LocalAnswers::slot()
{
    // Weak: the runner's owner decides its lifetime, not the calls.
    static std::weak_ptr<LocalAnswers> server;
    return server;
}

std::shared_ptr<LocalAnswers> LocalAnswers::current() { return slot().lock(); }

void LocalAnswers::install(const std::shared_ptr<LocalAnswers>& server) { slot() = server; }

} // namespace vx
