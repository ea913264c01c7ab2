#include "server/backend/matchmaking/match_rules.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace Server {

std::vector<std::string> MatchNames(const std::vector<std::string>& names) {
    auto written = [](std::string name) {
        std::replace(name.begin(), name.end(), '_', '-');
        return name;
    };
    std::set<std::string> taken;
    std::vector<std::string> out;
    for (const std::string& name : names) {
        std::string candidate = name;
        for (int suffix = 2; taken.contains(written(candidate)); ++suffix)
            candidate = name + " " + std::to_string(suffix);
        taken.insert(written(candidate));
        out.push_back(std::move(candidate));
    }
    return out;
}

ModePlaces PlacesOf(int32_t inGameMode) {
    switch (inGameMode) {
        case 0:
            return {6, 3};  // team star
        case 1:
            return {12, 1};  // solo survival
        case 2:
            return {12, 2};  // duo survival
        case 3:
            return {6, 3};  // squad survival
        case 5:
            return {8, 1};  // king
        default:
            return {0, 1};
    }
}

bool ArrangementFits(const std::vector<int32_t>& sizes, ModePlaces places) {
    std::vector<int32_t> order = sizes;
    int32_t total = 0;
    for (int32_t s : order) {
        if (s < 1 || s > places.TeamSize) return false;
        total += s;
    }
    if (total > places.Places) return false;
    std::stable_sort(order.begin(), order.end(), std::greater<>());
    if (places.Teams() == 2) {
        // Two teams: each party goes to the first team while it holds no more than the second.
        int32_t a = 0, b = 0;
        for (int32_t s : order) (a <= b ? a : b) += s;
        return a <= places.TeamSize && b <= places.TeamSize;
    }
    // Many teams: each party goes whole to the first team not yet full, or a new one.
    std::vector<int32_t> teams;
    for (int32_t s : order) {
        auto open = std::find_if(teams.begin(), teams.end(), [&](int32_t n) { return n < places.TeamSize; });
        if (open != teams.end()) {
            *open += s;
        } else if (static_cast<int32_t>(teams.size()) < places.Teams()) {
            teams.push_back(s);
        } else {
            return false;
        }
    }
    return std::all_of(teams.begin(), teams.end(), [&](int32_t n) { return n <= places.TeamSize; });
}

std::vector<std::vector<std::size_t>> FormMatches(const std::vector<QueueTicket>& tickets, ModePlaces places,
                                                  int64_t nowMs, const MatchSettings& settings,
                                                  std::vector<std::vector<std::size_t>>* waiting) {
    std::vector<std::vector<std::size_t>> matches;
    if (waiting) waiting->assign(tickets.size(), {});
    if (places.Places <= 0) return matches;
    // The group each waiting ticket is shown in: the first, by the oldest ticket, that gathered it.
    std::vector<std::vector<std::size_t>> groups;
    std::vector<int> groupOf(tickets.size(), -1);
    std::vector<bool> taken(tickets.size(), false);
    auto window = [&](const QueueTicket& t) {
        const int64_t waited = std::max<int64_t>(0, nowMs - t.EnqueuedMs);
        return settings.BaseWindow + settings.WidenPerSecond * (waited / 1000);
    };
    for (std::size_t anchor = 0; anchor < tickets.size(); ++anchor) {
        if (taken[anchor]) continue;
        const QueueTicket& first = tickets[anchor];
        std::vector<std::size_t> chosen{anchor};
        std::vector<int32_t> sizes{first.Size};
        int32_t filled = first.Size;
        if (!ArrangementFits(sizes, places)) continue;  // a party larger than a team waits for ever: never placed
        for (std::size_t j = anchor + 1; j < tickets.size() && filled < places.Places; ++j) {
            if (taken[j]) continue;
            const QueueTicket& t = tickets[j];
            // Either side's window will do: a long wait widens the search for both.
            if (std::abs(t.Trophie - first.Trophie) > std::max(window(first), window(t))) continue;
            sizes.push_back(t.Size);
            if (!ArrangementFits(sizes, places)) {
                sizes.pop_back();
                continue;
            }
            chosen.push_back(j);
            filled += t.Size;
        }
        const bool full = filled == places.Places;
        if (!full && nowMs - first.EnqueuedMs < settings.FillWithBotsAfterMs) {
            // A waiting ticket is shown in one group, the first that gathered it.
            std::vector<std::size_t> shown;
            for (std::size_t i : chosen)
                if (groupOf[i] < 0) {
                    groupOf[i] = static_cast<int>(groups.size());
                    shown.push_back(i);
                }
            groups.push_back(std::move(shown));
            continue;
        }
        for (std::size_t i : chosen) taken[i] = true;
        matches.push_back(std::move(chosen));
    }
    if (!waiting) return matches;
    for (std::size_t i = 0; i < tickets.size(); ++i) {
        if (taken[i]) continue;
        std::vector<std::size_t>& found = (*waiting)[i];
        found.push_back(i);
        // Of the group it was found in, the tickets still waiting with it.
        if (groupOf[i] >= 0)
            for (std::size_t j : groups[static_cast<std::size_t>(groupOf[i])])
                if (j != i && !taken[j]) found.push_back(j);
    }
    return matches;
}

}  // namespace Server
