#include "calc/extents.h"
#include "calc/pattern_list.h"

#include "numeric/numeric.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace korvane {

namespace {

constexpr long double Int32Max = std::numeric_limits<std::int32_t>::max();
constexpr long double Int64Limit = 0x1p63L; // the first value past 64 bits

std::string Show(long double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.18Lg", v);
    return buf;
}

std::string Show(std::int64_t v) {
    return std::to_string(v);
}

struct InputField {
    TInputField field;
    const char* caption;
    long double TPatternList::*member;
};

// In the order of TInputField, which Describe indexes by.
const InputField InputFields[] = {
    {TInputField::PalletLength, "Pallet length", &TPatternList::PalletLength},
    {TInputField::PalletWidth, "Pallet width", &TPatternList::PalletWidth},
    {TInputField::MaxHeight, "Maximum height", &TPatternList::MaxHeight},
    {TInputField::MaxWeight, "Maximum weight", &TPatternList::MaxWeight},
    {TInputField::UnitLength, "Unit length", &TPatternList::UnitLength},
    {TInputField::UnitWidth, "Unit width", &TPatternList::UnitWidth},
    {TInputField::UnitHeight, "Unit height", &TPatternList::UnitHeight},
    {TInputField::UnitWeight, "Unit weight", &TPatternList::UnitWeight},
};

const InputField& Describe(TInputField f) {
    return InputFields[static_cast<std::size_t>(f)];
}

} // namespace

std::optional<TInputRefusal> TPatternList::CheckInputs() const {
    using F = TInputField;
    const auto refuse = [](F field, long double value, std::string message) {
        return std::optional<TInputRefusal>(TInputRefusal{field, value, std::move(message)});
    };
    const auto value = [this](F f) { return this->*Describe(f).member; };

    for (F f : {F::PalletLength, F::PalletWidth, F::UnitLength, F::UnitWidth, F::UnitHeight}) {
        if (!(std::isfinite(value(f)) && value(f) > 0))
            return refuse(f, value(f),
                          std::string(Describe(f).caption) + " must be a number above 0, not " +
                              Show(value(f)) + ".");
    }
    for (F f : {F::MaxHeight, F::MaxWeight}) {
        if (!(std::isfinite(value(f)) && value(f) >= 0))
            return refuse(f, value(f),
                          std::string(Describe(f).caption) +
                              " must be a number of 0 or more, not " + Show(value(f)) + ".");
    }
    if (!std::isfinite(UnitWeight))
        return refuse(F::UnitWeight, UnitWeight,
                      "Unit weight must be a finite number, not " + Show(UnitWeight) + ".");

    const std::string pallet = Show(PalletLength) + " x " + Show(PalletWidth);
    const std::string unit = Show(UnitLength) + " x " + Show(UnitWidth);
    const auto tooLargeFor = [&](F f, const std::string& what, std::int64_t limit) {
        return refuse(f, value(f),
                      what + " is too large to calculate: it must stay within " + Show(limit) +
                          ".");
    };
    const auto tooLarge = [&](F f, const std::string& what) {
        return tooLargeFor(f, what, std::numeric_limits<std::int32_t>::max());
    };

    // The ten working values, each checked before it is truncated into its 32 or 64 bits.
    if (PalletLength * PalletWidth > Int32Max)
        return tooLarge(F::PalletLength, "The pallet area " + pallet);
    if (UnitLength * UnitWidth > Int32Max)
        return tooLarge(F::UnitLength, "The unit area " + unit);
    if (!(PalletLength * PalletWidth * MaxHeight < Int64Limit))
        return tooLargeFor(F::MaxHeight, "The load volume " + pallet + " x " + Show(MaxHeight),
                           std::numeric_limits<std::int64_t>::max());
    if (!(UnitLength * UnitWidth * UnitHeight < Int64Limit))
        return tooLargeFor(F::UnitHeight, "The unit volume " + unit + " x " + Show(UnitHeight),
                           std::numeric_limits<std::int64_t>::max());
    TWorkingValues w;
    w.PalletArea = TruncInt32(PalletLength * PalletWidth);
    w.UnitArea = TruncInt32(UnitLength * UnitWidth);
    w.PalletCube = TruncInt64(PalletLength * PalletWidth * MaxHeight);
    w.UnitCube = TruncInt64(UnitLength * UnitWidth * UnitHeight);
    if (w.PalletArea == 0)
        return refuse(F::PalletLength, PalletLength,
                      "The pallet " + pallet + " is smaller than one square unit.");
    if (w.UnitArea == 0)
        return refuse(F::UnitLength, UnitLength,
                      "The unit " + unit + " is smaller than one square unit.");
    if (w.UnitCube == 0)
        return refuse(F::UnitHeight, UnitHeight,
                      "The unit " + unit + " x " + Show(UnitHeight) +
                          " is smaller than one cubic unit.");
    const long double unitsByCube = static_cast<long double>(w.PalletCube) / w.UnitCube;
    if (unitsByCube > Int32Max)
        return tooLarge(F::MaxHeight, "The number of units that fit in the load volume " + pallet +
                                          " x " + Show(MaxHeight));
    w.MaxUnitsByCube = TruncInt32(unitsByCube);
    if (w.MaxUnitsByCube == 0)
        return refuse(F::MaxHeight, MaxHeight,
                      "Not one unit fits in the load space: a maximum height of " +
                          Show(MaxHeight) + " on a pallet of " + pallet + " holds " +
                          Show(w.PalletCube) + " cubic units, a unit takes " + Show(w.UnitCube) +
                          ".");
    if (MaxHeight / UnitHeight > Int32Max)
        return tooLarge(F::MaxHeight,
                        "The number of tiers for a maximum height of " + Show(MaxHeight));

    // Counts along the sides; the enumerations grow with their square.
    struct Side {
        long double count;
        F field;
    };
    const Side sides[] = {{PalletLength / UnitLength, F::UnitLength},
                          {PalletLength / UnitWidth, F::UnitWidth},
                          {PalletWidth / UnitWidth, F::UnitWidth},
                          {PalletWidth / UnitLength, F::UnitLength}};
    const Side most =
        *std::max_element(std::begin(sides), std::end(sides),
                          [](const Side& a, const Side& b) { return a.count < b.count; });
    if (Trunc(most.count) > MaxCasesAlongSide)
        return refuse(most.field, value(most.field),
                      "The unit " + unit + " is too small for the pallet " + pallet + ": " +
                          Show(Trunc(most.count)) +
                          " units would fit along one side, and at most " +
                          Show(std::int64_t{MaxCasesAlongSide}) + " can be calculated.");

    // Outlines reach at most twice a pallet side beyond the centre; in hundredths.
    const long double side = std::max(PalletLength, PalletWidth);
    if (side * ScaleFactor * 3 > Int32Max)
        return tooLarge(
            PalletLength >= PalletWidth ? F::PalletLength : F::PalletWidth,
            std::string(PalletLength >= PalletWidth ? "Pallet length " : "Pallet width ") +
                Show(side) + " in hundredths");

    // Every block of a pattern fits the pallet one way or the other, and the blocks
    // never overlap: the ring of a pinwheel covers at most twice the pallet, its centre
    // once more, so no pattern holds more than three pallets' worth of units (with a
    // margin for truncated counts). Its area figure, per tier x unit area x 100, is
    // formed in 64 bits.
    const long double palletsWorth = PalletLength * PalletWidth / (UnitLength * UnitWidth);
    const std::int64_t perTierBound = static_cast<std::int64_t>(palletsWorth * 3.03L) + 8;
    const std::int64_t maxTiers = static_cast<std::int64_t>(Trunc(MaxHeight / UnitHeight));
    const std::int64_t unitsBound = perTierBound * maxTiers;
    if (unitsBound > Int32Max)
        return tooLarge(F::MaxHeight, "The unit count of a maximum height of " + Show(MaxHeight));
    const long double weightBound = static_cast<long double>(unitsBound) * std::fabs(UnitWeight);
    // The load weighs at most the smaller of the two: that one is too large. Units that
    // weigh below 0 are never held back by the maximum.
    if (UnitWeight >= 0 && MaxWeight < weightBound && MaxWeight > Int32Max)
        return tooLarge(F::MaxWeight, "The maximum weight " + Show(MaxWeight) + " for units of " +
                                          Show(UnitWeight));
    if (weightBound > Int32Max && (UnitWeight < 0 || weightBound <= MaxWeight))
        return tooLarge(F::UnitWeight, "The total weight of " + Show(UnitWeight) + " a unit");
    return std::nullopt;
}

void TPatternList::Calculate() {
    if (auto refusal = CheckInputs()) {
        Clear();
        throw ECalcRefused(std::move(*refusal));
    }

    Work.PalletArea = TruncInt32(PalletLength * PalletWidth);
    Work.UnitArea = TruncInt32(UnitLength * UnitWidth);
    Work.PalletCube = TruncInt64(PalletLength * PalletWidth * MaxHeight);
    Work.UnitCube = TruncInt64(UnitLength * UnitWidth * UnitHeight);
    Work.MaxUnitsByCube = TruncInt32(static_cast<long double>(Work.PalletCube) / Work.UnitCube);
    Work.MaxTiers = TruncInt32(MaxHeight / UnitHeight);
    Work.LengthsAlongLength = TruncInt32(PalletLength / UnitLength);
    Work.WidthsAlongLength = TruncInt32(PalletLength / UnitWidth);
    Work.WidthsAcrossWidth = TruncInt32(PalletWidth / UnitWidth);
    Work.LengthsAcrossWidth = TruncInt32(PalletWidth / UnitLength);

    Tables.WidthsForLengthsDown.Reset(Work.LengthsAlongLength);
    Tables.LengthsForWidthsDown.Reset(Work.WidthsAlongLength);
    Tables.LengthsForWidthsAcross.Reset(Work.WidthsAcrossWidth);
    Tables.WidthsForLengthsAcross.Reset(Work.LengthsAcrossWidth);

    // Room for every pattern the enumerations could produce, so the records are never
    // moved while the list grows; pages nobody writes to cost no memory.
    const auto& v = Work;
    const std::int64_t most = 2 + std::int64_t{v.WidthsAcrossWidth} + v.WidthsAlongLength +
                              std::int64_t{v.LengthsAcrossWidth} * v.WidthsAlongLength +
                              2 * std::int64_t{v.LengthsAcrossWidth} * v.LengthsAlongLength +
                              2 * std::int64_t{v.WidthsAcrossWidth} * v.WidthsAlongLength;
    Patterns.reserve(Patterns.size() + static_cast<std::size_t>(most));

    if (UseUnitblock)
        CalcUnitblock();
    if (UseMultiblock)
        CalcMultiblock();
    if (UsePinwheel)
        CalcPinwheel();
    if (UseIrregular)
        CalcIrregular();

    if (!Patterns.empty()) {
        MinAreaUsed = MaxAreaUsed = Patterns.front().AreaUsed;
        for (const TPatternRec& rec : Patterns) {
            MinAreaUsed = std::min(MinAreaUsed, rec.AreaUsed);
            MaxAreaUsed = std::max(MaxAreaUsed, rec.AreaUsed);
        }
    }
}

// Counts per tier up to this are remembered (a table of 4 bytes each): the most the
// accepted inputs give is 40,000.
constexpr std::int32_t MaxMemoPerTier = 1'000'000;

// The largest tier count from `tiers` down whose truncated weight does not exceed the
// maximum. The weight only grows with the tier count (or never exceeds the maximum when
// a unit weighs nothing or less), so a bisection finds the same count that stepping
// down one tier at a time would, without millions of steps for a tall, light load.
std::int32_t TPatternList::FitTiers(std::int32_t perTier, std::int32_t tiers, long double maxWeight,
                                    long double unitWeight, std::int32_t& units,
                                    std::int32_t& weight) {
    const auto weightOf = [&](std::int32_t t) {
        return Trunc(static_cast<long double>(MulInt32(perTier, t)) * unitWeight);
    };
    if (FitMemo.Tiers != tiers || FitMemo.MaxWeight != maxWeight ||
        FitMemo.UnitWeight != unitWeight) {
        FitMemo.Tiers = tiers;
        FitMemo.MaxWeight = maxWeight;
        FitMemo.UnitWeight = unitWeight;
        FitMemo.Fit.clear();
    }
    const bool memo = perTier >= 0 && perTier <= MaxMemoPerTier;
    if (memo && static_cast<std::size_t>(perTier) >= FitMemo.Fit.size())
        FitMemo.Fit.resize(static_cast<std::size_t>(perTier) + 1, -1);
    if (memo && FitMemo.Fit[static_cast<std::size_t>(perTier)] >= 0) {
        const std::int32_t fit = FitMemo.Fit[static_cast<std::size_t>(perTier)];
        units = MulInt32(perTier, fit);
        weight = ToInt32(weightOf(fit));
        return fit;
    }
    std::int32_t fit = tiers;
    if (tiers > 0 && weightOf(tiers) > maxWeight) {
        std::int32_t low = 0; // weighs nothing, so always fits: maxWeight >= 0
        std::int32_t high = tiers;
        while (high - low > 1) {
            const std::int32_t mid = low + (high - low) / 2;
            (weightOf(mid) > maxWeight ? high : low) = mid;
        }
        fit = low;
    }
    units = MulInt32(perTier, fit);
    weight = ToInt32(weightOf(fit));
    if (memo)
        FitMemo.Fit[static_cast<std::size_t>(perTier)] = fit;
    return fit;
}

void TPatternList::CompletePattern(TPatternRec rec, TExtents extents) {
    rec.Tiers = FitTiers(rec.PerTier, Work.MaxTiers, MaxWeight, UnitWeight, rec.Units, rec.Weight);
    rec.CubeUsed = TruncInt32(static_cast<long double>(rec.Units) / Work.MaxUnitsByCube * 100);
    const std::int64_t covered = std::int64_t{rec.PerTier} * Work.UnitArea * 100;
    rec.AreaUsed = TruncInt32(static_cast<long double>(covered) / Work.PalletArea);
    // Integer division truncates toward zero, as the centring wants (-3 gives -1).
    const std::int64_t dx = RoundInt64(ScaleFactor * PalletWidth - extents.W) / 2;
    const std::int64_t dy = RoundInt64(ScaleFactor * PalletLength - extents.H) / 2;
    rec.Bounds = {ToInt32(static_cast<long double>(dx)), ToInt32(static_cast<long double>(dy)),
                  ToInt32(static_cast<long double>(extents.W + dx)),
                  ToInt32(static_cast<long double>(extents.H + dy))};
    Add(std::move(rec));
}

void TPatternList::CalcUnitblock() {
    using extents::Scaled;
    const TWorkingValues& v = Work;

    TPatternRec a;
    a.PatternType = PatternTypeNames[0];
    a.PerTier = v.LengthsAcrossWidth * v.WidthsAlongLength;
    a.TopLengths = a.BottomLengths = v.LengthsAcrossWidth;
    a.LeftWidths = a.RightWidths = v.WidthsAlongLength;
    CompletePattern(std::move(a), {RoundInt32(Scaled(v.LengthsAcrossWidth, UnitLength)),
                                   RoundInt32(Scaled(v.WidthsAlongLength, UnitWidth))});

    TPatternRec b;
    b.PatternType = PatternTypeNames[0];
    b.PerTier = v.LengthsAlongLength * v.WidthsAcrossWidth;
    b.TopWidths = b.BottomWidths = v.WidthsAcrossWidth;
    b.LeftLengths = b.RightLengths = v.LengthsAlongLength;
    CompletePattern(std::move(b), {RoundInt32(Scaled(v.WidthsAcrossWidth, UnitWidth)),
                                   RoundInt32(Scaled(v.LengthsAlongLength, UnitLength))});
}

} // namespace korvane
