#include "calc/pattern_list.h"

#include "numeric/numeric.h"

#include <algorithm>
#include <utility>

namespace korvane {

EListError::EListError(std::int32_t index)
    : std::out_of_range("List index out of bounds (" + std::to_string(index) + ")") {}

void TFitTable::Reset(std::int32_t highest) {
    entries_.assign(static_cast<std::size_t>(highest > 0 ? highest : 0) + 1, 0);
}

std::int32_t TFitTable::operator[](std::int32_t k) const {
    if (k < 1 || k > Highest())
        return 0;
    return entries_[static_cast<std::size_t>(k)];
}

void TFitTable::Set(std::int32_t k, std::int32_t value) {
    // The counts that index a table never exceed the working value it was sized by.
    if (k < 1 || k > Highest())
        throw std::logic_error("fit table index " + std::to_string(k) + " outside 1.." +
                               std::to_string(Highest()));
    entries_[static_cast<std::size_t>(k)] = value;
}

const TPatternRec& TPatternList::Items(std::int32_t index) const {
    if (index < 0 || index >= Count())
        throw EListError(index);
    return Patterns[static_cast<std::size_t>(index)];
}

void TPatternList::Add(TPatternRec rec) {
    const bool first = Patterns.empty();
    Patterns.push_back(std::move(rec));
    TPatternRec& added = Patterns.back();
    added.Number = Count();
    MostTiersAdded = first ? added.Tiers : std::max(MostTiersAdded, added.Tiers);
    FewestPerTierAdded = first ? added.PerTier : std::min(FewestPerTierAdded, added.PerTier);
}

// The one completion every pattern goes through, for a record from outside the
// generators.
const TPatternRec& TPatternList::AddCompleted(TPatternRec rec, std::int32_t w, std::int32_t h) {
    CompletePattern(std::move(rec), {w, h});
    const TPatternRec& added = Patterns.back();
    if (Count() == 1) {
        MinAreaUsed = MaxAreaUsed = added.AreaUsed;
    } else {
        MinAreaUsed = std::min(MinAreaUsed, added.AreaUsed);
        MaxAreaUsed = std::max(MaxAreaUsed, added.AreaUsed);
    }
    return added;
}

namespace {

std::int32_t ColumnValue(const TPatternRec& rec, std::int32_t column) {
    switch (column) {
    case 1:
        return rec.PerTier;
    case 2:
        return rec.Tiers;
    case 3:
        return rec.Units;
    case 4:
        return rec.Weight;
    case 5:
        return rec.AreaUsed;
    case 6:
        return rec.CubeUsed;
    default: // "Pattern", "Pattern Type" and anything else order by number
        return rec.Number;
    }
}

// The list's own quicksort, kept step for step: it is not stable, and the order in
// which it leaves equal keys is what the user sees. The pivot is the record that stood
// in the middle when the pass began, even after it has been swapped away; its key stands
// for it.
template <typename Key>
void QuickSort(std::vector<TPatternRec>& items, std::int32_t l, std::int32_t r, Key key,
               std::int32_t sign) {
    const auto at = [&items](std::int32_t k) -> TPatternRec& {
        return items[static_cast<std::size_t>(k)];
    };
    const auto compare = [&key, sign](const TPatternRec& a, std::int32_t pivot) {
        const std::int32_t ka = key(a);
        return ka < pivot ? -sign : (ka > pivot ? sign : 0);
    };
    std::int32_t i;
    do {
        i = l;
        std::int32_t j = r;
        const std::int32_t pivot = key(at(l + (r - l) / 2));
        do {
            while (compare(at(i), pivot) < 0)
                ++i;
            while (compare(at(j), pivot) > 0)
                --j;
            if (i <= j) {
                std::swap(at(i), at(j));
                ++i;
                --j;
            }
        } while (i <= j);
        if (l < j)
            QuickSort(items, l, j, key, sign);
        l = i;
    } while (i < r);
}

} // namespace

void TPatternList::Sort(std::int32_t column, bool ascending) {
    if (Patterns.empty())
        return;
    const auto key = [column](const TPatternRec& rec) { return ColumnValue(rec, column); };
    const std::int32_t sign = ascending ? 1 : -1;
    // A list whose every key lies beyond the one before is the only order any sort can
    // give it: left as it is. The window sorts each new list by number, the order the
    // calculation made it in (12 ms of the largest list's start-up).
    const auto notBeyond = [&](const TPatternRec& a, const TPatternRec& b) {
        return sign * (std::int64_t{key(b)} - std::int64_t{key(a)}) <= 0;
    };
    if (std::adjacent_find(Patterns.begin(), Patterns.end(), notBeyond) == Patterns.end())
        return;
    QuickSort(Patterns, 0, Count() - 1, key, sign);
}

std::int32_t TPatternList::Rating(std::int32_t index) const {
    const TPatternRec& rec = Items(index);
    const long double step =
        static_cast<long double>(std::int64_t{MaxAreaUsed} - std::int64_t{MinAreaUsed}) / 10;
    std::int32_t level = 0;
    if (rec.AreaUsed > MinAreaUsed + RoundInt64(step * 4))
        level = 1;
    if (rec.AreaUsed > MinAreaUsed + RoundInt64(step * 8))
        level = 2;
    if (rec.AreaUsed >= 90)
        ++level;
    if (rec.PatternType == PatternTypeNames[0] && level > 0)
        --level;
    return level;
}

void TPatternList::AssignTo(TAssignTarget* destination) const {
    auto* rows = dynamic_cast<TPatternRowTarget*>(destination);
    if (rows == nullptr)
        return;
    for (const TPatternRec& rec : Patterns)
        rows->AddRow(PatternRow(rec));
}

TPatternRow PatternRow(const TPatternRec& rec) {
    return {std::to_string(rec.Number),         rec.PatternType,
            std::to_string(rec.PerTier),        std::to_string(rec.Tiers),
            std::to_string(rec.Units),          std::to_string(rec.Weight),
            std::to_string(rec.AreaUsed) + "%", std::to_string(rec.CubeUsed) + "%"};
}

const std::string& RatingText(std::int32_t level) {
    static const std::array<std::string, 4> texts = {"low", "fair", "high", "very high"};
    if (level < 0 || level > 3)
        throw std::out_of_range("rating level " + std::to_string(level));
    return texts[static_cast<std::size_t>(level)];
}

} // namespace korvane
