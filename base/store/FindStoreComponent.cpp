/*
 * Setters for the shared find text and options that store the new values before they call
 * OnFindStringChange, so a handler reads the new state.
 */
#include "base/store/FindStoreComponent.h"

void TFindStoreComponent::Fire() {
    // The handler is optional, and calling an empty std::function would throw.
    if (OnFindStringChange)
        OnFindStringChange(this);
}

void TFindStoreComponent::SetFindString(const std::string& Value) {
    if (FFindString == Value)
        return;
    FFindString = Value;
    Fire();
}

void TFindStoreComponent::SetExSearchOptions(TMorvaExSearchOptions Value) {
    if (FExSearchOptions == Value)
        return;
    FExSearchOptions = Value;
    Fire();
}

void TFindStoreComponent::SetSearchState(const std::string& Find, TSearchOptions Options,
                                         TMorvaExSearchOptions ExOptions) {
    FFindString = Find;
    FSearchOptions = Options;
    FExSearchOptions = ExOptions;
    Fire();
}
