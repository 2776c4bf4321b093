// The pattern calculation. A TPatternList holds the eight inputs and four type switches
// of one run; Calculate derives the working values and fit tables, runs the enabled
// generators (unit block, multi-block, pinwheel, irregular, in that order) and keeps the
// patterns they produce, numbered in generation order. The list can then be sorted,
// rated and handed row by row to a view through AssignTo. No Qt here: the program, the
// command line, the tests and the benchmarks all link this library.
#pragma once

#include "calc/pattern_rec.h"

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvane {

// Most cases a run may place along one pallet side. Finer inputs make the pinwheel and
// irregular enumerations grow with the square of this count; the figure keeps every
// accepted run within 0.1 s and 100 MB (docs/performance.md).
inline constexpr std::int32_t MaxCasesAlongSide = 200;

// The ten whole-number values every generator reads, each truncated toward zero. The
// volumes take 64 bits: a load of 1200 x 1000 x 1800 mm is already 2.16e9 cubic units.
struct TWorkingValues {
    std::int32_t PalletArea = 0;
    std::int32_t UnitArea = 0;
    std::int64_t PalletCube = 0;
    std::int64_t UnitCube = 0;
    std::int32_t MaxUnitsByCube = 0;
    std::int32_t MaxTiers = 0;
    std::int32_t LengthsAlongLength = 0;
    std::int32_t WidthsAlongLength = 0;
    std::int32_t WidthsAcrossWidth = 0;
    std::int32_t LengthsAcrossWidth = 0;
};

// A fit table relates k cases placed one way along a pallet side (k from 1) to the
// count placed the other way that completes the side tightly; 0 means no such
// combination. Sized for the run, so no index outside it is ever touched: reading past
// the end answers 0, as an empty entry would.
class TFitTable {
public:
    void Reset(std::int32_t highest);
    std::int32_t operator[](std::int32_t k) const;
    void Set(std::int32_t k, std::int32_t value);
    std::int32_t Highest() const { return static_cast<std::int32_t>(entries_.size()) - 1; }

private:
    std::vector<std::int32_t> entries_; // entry 0 is never used
};

struct TFitTables {
    TFitTable WidthsForLengthsDown;
    TFitTable LengthsForWidthsDown;
    TFitTable LengthsForWidthsAcross;
    TFitTable WidthsForLengthsAcross;
};

enum class TInputField {
    PalletLength,
    PalletWidth,
    MaxHeight,
    MaxWeight,
    UnitLength,
    UnitWidth,
    UnitHeight,
    UnitWeight
};

struct TInputRefusal {
    TInputField Field;
    long double Value;
    std::string Message;
};

// Raised by Calculate for inputs it cannot serve; the list is left empty.
class ECalcRefused : public std::invalid_argument {
public:
    explicit ECalcRefused(TInputRefusal refusal)
        : std::invalid_argument(refusal.Message), Refusal(std::move(refusal)) {}
    TInputRefusal Refusal;
};

// The list's index error, with the platform's text.
class EListError : public std::out_of_range {
public:
    explicit EListError(std::int32_t index);
};

// Destinations of AssignTo. Only a row target receives anything; any other destination
// is accepted and left alone.
class TAssignTarget {
public:
    virtual ~TAssignTarget() = default;
};

using TPatternRow = std::array<std::string, 8>;

class TPatternRowTarget : public TAssignTarget {
public:
    // Pattern, Pattern Type, Per Tier, Tiers, Units, Weight, Area Used, Cube Used.
    virtual void AddRow(TPatternRow row) = 0;
};

// The texts of one row as AssignTo hands them over.
TPatternRow PatternRow(const TPatternRec& rec);

// What one calculation is asked: the eight inputs and the four type switches.
struct TCalcInputs {
    // In field order: pallet length and width, maximum height and weight, unit length,
    // width, height and weight.
    std::array<long double, 8> Values{};
    bool Unitblock = true;
    bool Multiblock = true;
    bool Pinwheel = true;
    bool Irregular = true;
    friend bool operator==(const TCalcInputs&, const TCalcInputs&) = default;
};

class TPatternList {
public:
    bool UseUnitblock = false;
    bool UseMultiblock = false;
    bool UsePinwheel = false;
    bool UseIrregular = false;
    long double PalletLength = 0;
    long double PalletWidth = 0;
    long double MaxHeight = 0;
    long double MaxWeight = 0;
    long double UnitLength = 0;
    long double UnitWidth = 0;
    long double UnitHeight = 0;
    long double UnitWeight = 0;
    std::int32_t MinAreaUsed = 0;
    std::int32_t MaxAreaUsed = 0;

    std::int32_t Count() const { return static_cast<std::int32_t>(Patterns.size()); }
    const TPatternRec& Items(std::int32_t index) const;
    void Add(TPatternRec rec);
    // Completes a record made outside the four generators (the best layer) exactly as
    // theirs are, from the working values of the last run, adds it, and widens
    // MinAreaUsed and MaxAreaUsed to it.
    const TPatternRec& AddCompleted(TPatternRec rec, std::int32_t w, std::int32_t h);
    void Clear() {
        Patterns.clear();
        MostTiersAdded = FewestPerTierAdded = 0;
    }
    // Of the records added since the list was last cleared: the most tiers any has and the
    // fewest cases per tier (0 while the list is empty), kept as they are added, so that
    // asking whether any tier can be carried reads no record of a long list.
    std::int32_t MostTiers() const { return MostTiersAdded; }
    std::int32_t FewestPerTier() const { return FewestPerTierAdded; }

    // The first input the calculation cannot serve, if any.
    std::optional<TInputRefusal> CheckInputs() const;
    // Appends the patterns of the enabled generators (the caller clears the list first).
    // Throws ECalcRefused, with the list emptied, for inputs CheckInputs refuses.
    void Calculate();

    // column: the clicked header section's index minus one.
    void Sort(std::int32_t column, bool ascending);
    std::int32_t Rating(std::int32_t index) const;
    void AssignTo(TAssignTarget* destination) const;

    // The working values and fit tables as the last run left them.
    const TWorkingValues& Working() const { return Work; }
    const TFitTables& FitTables() const { return Tables; }

private:
    struct TExtents {
        std::int32_t W;
        std::int32_t H;
    };

    std::int32_t FitTiers(std::int32_t perTier, std::int32_t tiers, long double maxWeight,
                          long double unitWeight, std::int32_t& units, std::int32_t& weight);
    void CompletePattern(TPatternRec rec, TExtents extents);
    void CalcUnitblock();
    void CalcMultiblock();
    void CalcPinwheel();
    void CalcIrregular();

    std::vector<TPatternRec> Patterns;
    std::int32_t MostTiersAdded = 0;
    std::int32_t FewestPerTierAdded = 0;
    // The tier counts FitTiers found, by cases per tier (-1: not yet), for the tier count,
    // maximum weight and unit weight it was last asked with: many patterns of a list share
    // a count per tier, and the largest lists would bisect 178,007 times.
    struct TFitMemo {
        std::int32_t Tiers = -1;
        long double MaxWeight = -1;
        long double UnitWeight = -1;
        std::vector<std::int32_t> Fit;
    } FitMemo;
    TWorkingValues Work;
    TFitTables Tables;
};

// "low", "fair", "high", "very high" for the levels 0 to 3.
const std::string& RatingText(std::int32_t level);

} // namespace korvane
