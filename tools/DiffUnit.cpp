/*
 * Finds the runs of lines that differ between two arrays of line hashes. Execute cuts off the
 * equal lines at both ends and hands the rest to DiffBox, which splits its box where a forward and
 * a backward search meet and calls itself on the two parts in text order. That order lets AddLine
 * and DeleteLine gather single edits into the open runs, which Close moves to FChanges. The hash
 * arrays are only pointed to, so they must live until Execute returns, also while OnPass handles
 * events.
 */
#include "tools/DiffUnit.h"

#include <QCoreApplication>

#include <algorithm>
#include <climits>

namespace {

// Marks of diagonals no pass has reached in the current box: never preferred by the sweeps.
constexpr int kForwardUnreached = INT_MIN / 2;
constexpr int kBackwardUnreached = INT_MAX / 2;

} // namespace

TMorvaDiff::TMorvaDiff(QObject* Owner) : QObject(Owner) {
    OnPass = [] {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
    };
}

TMorvaDiff::~TMorvaDiff() { Clear(); }

void TMorvaDiff::Clear() {
    FChanges.clear();
    FAddRun.reset();
    FDeleteRun.reset();
    FModifyRun.reset();
}

bool TMorvaDiff::Execute(const std::uint32_t* Hashes1, const std::uint32_t* Hashes2, std::int32_t Count1,
                         std::int32_t Count2) {
    Clear();
    if (!Hashes1 || !Hashes2 || Count1 < 0 || Count2 < 0 || Count1 > kMaxLines || Count2 > kMaxLines)
        return false;
    MaxD = std::min(std::max(Count1, Count2), kMaxLines);
    FChanges.reserve(static_cast<std::size_t>(std::max(MaxD, 1024) / 32 * 4));
    FHashes1 = Hashes1;
    FHashes2 = Hashes2;
    bool Result = false;
    try {
        // One spare entry at each end: the sweeps look one diagonal beyond the box.
        FVf.assign(static_cast<std::size_t>(2 * MaxD + 3), kForwardUnreached);
        FVb.assign(static_cast<std::size_t>(2 * MaxD + 3), kBackwardUnreached);
        int Head = 0;
        while (Head < Count1 && Head < Count2 && Hashes1[Head] == Hashes2[Head])
            ++Head;
        int N = Count1, M = Count2;
        // Testing against Head keeps the equal end from overlapping the equal start: for {a,a}
        // against {a}, Head is 1 and M is 1, so one line remains to be deleted.
        while (Head < N && Head < M && Hashes1[N - 1] == Hashes2[M - 1]) {
            --N;
            --M;
        }
        Result = (Head >= N && Head >= M) ? true : DiffBox(Head, Head, N, M);
        // The changed lines come before what is left of an insertion, so the modify run goes
        // first.
        Close(FModifyRun);
        Close(FAddRun);
        Close(FDeleteRun);
    } catch (...) {
        // An exception, for example from OnPass, leaves no partial list and no pointers to the
        // caller's arrays.
        FVf = {};
        FVb = {};
        FHashes1 = FHashes2 = nullptr;
        Clear();
        throw;
    }
    if (!Result)
        Clear();
    FVf = {};
    FVb = {};
    FHashes1 = FHashes2 = nullptr;
    return Result;
}

// Compares lines X0..X1-1 of text 1 with Y0..Y1-1 of text 2, whose first lines differ and whose
// last lines differ (or one side is empty), and feeds the edits to the run building in text order.
bool TMorvaDiff::DiffBox(int X0, int Y0, int X1, int Y1) {
    if (X0 == X1) {
        for (int Y = Y0; Y < Y1; ++Y)
            AddLine(X0, Y);
        return true;
    }
    if (Y0 == Y1) {
        for (int X = X0; X < X1; ++X)
            DeleteLine(X);
        return true;
    }
    const int N = X1 - X0, M = Y1 - Y0, Delta = N - M;
    // Both searches take D steps: with an odd Delta they can only meet during the forward sweep,
    // with an even one during the backward sweep.
    const bool Odd = (Delta & 1) != 0;
    // Entries left by earlier boxes must not count here.
    for (int K = -M - 1; K <= N + 1; ++K) {
        Vf(K) = kForwardUnreached;
        Vb(K) = kBackwardUnreached;
    }
    // Diagonal K holds the points with (X - X0) - (Y - Y0) = K. The forward search starts at X0,
    // Y0 on diagonal 0, the backward one at X1, Y1 on diagonal Delta: 5 lines against 3 give 2.
    Vf(0) = X0;
    Vb(Delta) = X1;
    Vf(N) = X1;
    Vb(N) = X1;
    if (Delta > 0) {
        Vf(-M - 1) = X0;
        Vb(-M - 1) = X0;
    }
    const auto InBox = [&](int X, int Y) { return X >= X0 && X <= X1 && Y >= Y0 && Y <= Y1; };
    for (int D = 1; D <= MaxD; ++D) {
        if (OnPass)
            OnPass();
        int K = -D;
        // Diagonals below -M lie outside the box. Steps of 2 keep the parity of D, so D = 4 with M
        // = 3 starts at -2.
        while (K < -M)
            K += 2;
        for (const int KMax = std::min(D, N - 1); K <= KMax; K += 2) {
            // Coming from K + 1 the path inserts a line and keeps X; coming from K - 1 it deletes
            // one and X grows by 1. The larger old X leads.
            int X = (K == -D || (K < D && Vf(K - 1) < Vf(K + 1))) ? Vf(K + 1) : Vf(K - 1) + 1;
            int Y = X - X0 + Y0 - K;
            if (!InBox(X, Y)) {
                Vf(K) = kForwardUnreached;
                continue;
            }
            while (X < X1 && Y < Y1 && Same(X, Y)) {
                ++X;
                ++Y;
            }
            Vf(K) = X;
            if (Odd && Delta - D < K && K < Delta + D && Vf(K) >= Vb(K)) {
                const int EX = X, EY = Y;
                // Goes back over the equal lines, so that the first part ends, and the second
                // begins at EX, EY, with lines that differ. The equal lines between them belong to
                // neither part.
                while (X > X0 && Y > Y0 && Same(X - 1, Y - 1)) {
                    --X;
                    --Y;
                }
                return DiffBox(X0, Y0, X, Y) && DiffBox(EX, EY, X1, Y1);
            }
        }
        K = Delta - D;
        while (K < -M)
            K += 2;
        for (const int KMax = std::min(Delta + D, N - 1); K <= KMax; K += 2) {
            int X = (K == Delta + D || (K > Delta - D && Vb(K + 1) > Vb(K - 1))) ? Vb(K - 1) : Vb(K + 1) - 1;
            int Y = X - X0 + Y0 - K;
            if (!InBox(X, Y)) {
                Vb(K) = kBackwardUnreached;
                continue;
            }
            while (X > X0 && Y > Y0 && Same(X - 1, Y - 1)) {
                --X;
                --Y;
            }
            Vb(K) = X;
            if (!Odd && -D <= K && K <= D && Vf(K) >= Vb(K)) {
                // Added before deleted, the order in which DeleteLine turns the pair into one
                // changed line.
                if (X0 + 1 == X1 && Y0 + 1 == Y1) {
                    AddLine(X0, Y0);
                    DeleteLine(X0);
                    return true;
                }
                if (!DiffBox(X0, Y0, X, Y))
                    return false;
                while (X < X1 && Y < Y1 && Same(X, Y)) {
                    ++X;
                    ++Y;
                }
                return DiffBox(X, Y, X1, Y1);
            }
        }
    }
    return false;
}

void TMorvaDiff::Close(std::optional<TDiffChange>& Slot) {
    if (Slot) {
        FChanges.push_back(*Slot);
        Slot.reset();
    }
}

void TMorvaDiff::AddLine(int X, int Y) {
    if (FAddRun) {
        if (X == FAddRun->X && Y == FAddRun->Y + FAddRun->Range) {
            ++FAddRun->Range;
            return;
        }
        Close(FModifyRun);
        Close(FAddRun);
    } else if (FDeleteRun) {
        Close(FModifyRun);
        Close(FDeleteRun);
    }
    FAddRun = TDiffChange{dcAdd, X, Y, 1};
}

void TMorvaDiff::DeleteLine(int X) {
    if (FDeleteRun) {
        if (X == FDeleteRun->X + FDeleteRun->Range) {
            ++FDeleteRun->Range;
            return;
        }
        Close(FModifyRun);
        Close(FDeleteRun);
    } else if (FAddRun && X == FAddRun->X) {
        // The first inserted line and this deleted line are one changed line.
        if (FModifyRun && X == FModifyRun->X + FModifyRun->Range) {
            ++FModifyRun->Range;
        } else {
            Close(FModifyRun);
            FModifyRun = TDiffChange{dcModify, X, FAddRun->Y, 1};
        }
        // When an add run of X 4, Y 7, Range 2 meets DeleteLine(4), a new modify run gets X 4, Y 7
        // and the add run shrinks to X 5, Y 8, Range 1, ready for DeleteLine(5).
        if (FAddRun->Range == 1) {
            FAddRun.reset();
        } else {
            --FAddRun->Range;
            ++FAddRun->X;
            ++FAddRun->Y;
        }
        return;
    } else if (FAddRun) {
        Close(FModifyRun);
        Close(FAddRun);
    }
    FDeleteRun = TDiffChange{dcDelete, X, 0, 1};
}
