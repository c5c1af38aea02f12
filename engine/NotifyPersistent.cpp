/*
 * Carries change reports from option objects, collections and handler lists to their listeners. A
 * sub-object's report enters through ChangedProc and leaves through Changed, which stays silent
 * while the update count is not zero.
 */
#include "engine/NotifyPersistent.h"

void TNotifyPersistent::Changed() {
    if (FUpdateCount == 0 && OnChange)
        OnChange(this);
}

void TNotifyPersistent::BeginUpdate() { ++FUpdateCount; }

void TNotifyPersistent::EndUpdate() {
    // Nested updates report once, when the outermost ends, even if nothing changed.
    --FUpdateCount;
    Changed();
}

void TNotifyPersistent::ChangedProc(QObject* Sender) {
    // An object's own report must not set off another.
    if (Sender != this)
        Changed();
}

void TNotifyCollection::ChangedProc(QObject* Sender) {
    if (Sender != this)
        Changed();
}

void TNotifyCollection::Update(TCollectionItem*) {
    if (OnChange)
        OnChange(this);
}

void TMethodList::Remove(const TNotifyEvent& method) {
    for (auto i = FItems.size(); i-- > 0;) {
        if (FItems[i] == method) {
            FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void TNotifyEventList::Changed() {
    if (FUpdateCount != 0)
        return;
    // A handler may add or remove handlers while the list is being told; those changes apply next time.
    const TMethodList snapshot = FList;
    for (int i = 0; i < snapshot.Count(); ++i)
        snapshot.Items(i)(FOwner);
}
