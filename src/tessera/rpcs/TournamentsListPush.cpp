#include "tessera/rpcs/TournamentsListPush.h"

#include "tessera/rpcs/RpcValues.h"

#include <vector>

namespace vx {

std::string TournamentsListPush::name() const { return "TournamentsList"; }

bool TournamentsListPush::parse(const XmlNode& root)
{
    const XmlNode* list = replyValue(root);
    int count = 0;
    if (!readList(list, count))
        return false;
    // Every row starts fresh: a member a row lacks never takes the previous row's value.
    std::vector<TournamentSummary> rows;
    rows.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        rows.push_back(readTournamentSummary(list->at(i)));
    tell(receiver, &TesseraReceiver::onTournamentsList, rows);
    return true;
}

} // namespace vx
