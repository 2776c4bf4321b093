#include "app/pattern_session.h"

namespace korvane {

void TPatternSession::InputChanged() {
    FRefreshEnabled = true;
    FPatterns.Clear();
}

void TPatternSession::Recalculate(const TCalcInputs& inputs) {
    FPatterns.Clear();
    FPatterns.PalletLength = inputs.Values[0];
    FPatterns.PalletWidth = inputs.Values[1];
    FPatterns.MaxHeight = inputs.Values[2];
    FPatterns.MaxWeight = inputs.Values[3];
    FPatterns.UnitLength = inputs.Values[4];
    FPatterns.UnitWidth = inputs.Values[5];
    FPatterns.UnitHeight = inputs.Values[6];
    FPatterns.UnitWeight = inputs.Values[7];
    FPatterns.UseUnitblock = inputs.Unitblock;
    FPatterns.UseMultiblock = inputs.Multiblock;
    FPatterns.UsePinwheel = inputs.Pinwheel;
    FPatterns.UseIrregular = inputs.Irregular;
    try {
        FPatterns.Calculate();
    } catch (const ECalcRefused&) {
        // An empty list is never current, even when a tick started the run.
        FRefreshEnabled = true;
        throw;
    }
    FCountText = std::to_string(FPatterns.Count()) + " patterns possible for these parameters";
    // Clearing the image first makes the click below choose ascending number order,
    // whatever order the user had chosen before.
    FMarker.SetImage(0, ImageNone);
    ClickHeader(0);
    FRefreshEnabled = false;
}

void TPatternSession::ClickHeader(int section) {
    const TSortOrder order = FMarker.Click(section);
    FPatterns.Sort(order.Column, order.Ascending);
}

} // namespace korvane
