#include "core/SortKeys.h"

namespace quillon {

namespace {

int Sign(int v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

template <typename T>
int Order(T a, T b) { return a > b ? 1 : a < b ? -1 : 0; }

}

SortMode SortModeOf(int column)
{
    if (column == 1) return SortMode::Integer;
    if (column == 3) return SortMode::DateTime;
    return SortMode::Text;
}

int CompareSortKeys(const SortKey* a, const SortKey* b, int parameter, const SortState& state,
                    const SortCalls& calls)
{
    if (!a || !b || parameter < -1 || parameter > 3) return 0;
    int result = 0;
    switch (state.mode) {
    case SortMode::Text:
        result = Sign(calls.CompareText(a->text ? a->text : "", b->text ? b->text : ""));
        break;
    case SortMode::Integer:
        result = Order(a->size, b->size);
        break;
    case SortMode::DateTime: {
        // A text that does not read counts as the start of the date scale.
        double da = 0, db = 0;
        const bool readA = a->text && calls.ReadDateTime(a->text, da);
        const bool readB = b->text && calls.ReadDateTime(b->text, db);
        if (!readA) da = 0;
        if (!readB) db = 0;
        result = readA || readB ? Order(da, db) : 0;
        break;
    }
    }
    return state.descending[static_cast<std::size_t>(parameter + 1)] ? -result : result;
}

bool ClickColumn(SortState& state, int column, std::size_t rowCount, const std::array<std::string, 5>& plain,
                 std::array<std::string, 5>& captions, const SortMarks& marks,
                 const std::function<void(int parameter)>& sort)
{
    if (rowCount == 0 || column < 0 || column > 4) return false;
    captions = plain;
    state.mode = SortModeOf(column);
    if (sort) sort(column - 1);
    const std::size_t c = static_cast<std::size_t>(column);
    state.descending[c] = !state.descending[c];
    // Set now: the sort just done ran ascending.
    captions[c] = plain[c] + (state.descending[c] ? marks.ascending : marks.descending);
    return true;
}

}
