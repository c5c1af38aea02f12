#pragma once
// The line difference of two texts given as one 32-bit hash per line: the linear-space O(ND)
// method with middle-snake bisection. The result is a list of change runs in text order; an
// insertion met right before deletions at the same place becomes changed lines, pair by pair.
#include <QObject>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

enum TDiffChangeKind { dcAdd = 0, dcDelete = 1, dcModify = 2 };

struct TDiffChange {
    TDiffChangeKind Kind = dcAdd;
    // Line in text 1: first line of a delete or modify run; for an add run the line before which
    // the lines are inserted.
    std::int32_t X = 0;
    // Line in text 2: first line of an add or modify run; 0 for a delete run.
    std::int32_t Y = 0;
    std::int32_t Range = 0;

    bool operator==(const TDiffChange&) const = default;
};

class TMorvaDiff : public QObject {
    Q_OBJECT
public:
    // Each text holds at most this many lines.
    static constexpr std::int32_t kMaxLines = 0xFFFFFF;

    explicit TMorvaDiff(QObject* Owner = nullptr);
    ~TMorvaDiff() override;

    // Compares Count1 hashes of text 1 with Count2 hashes of text 2. False with an empty list when
    // an array is missing, a text is over the line limit or no result was reached.
    bool Execute(const std::uint32_t* Hashes1, const std::uint32_t* Hashes2, std::int32_t Count1,
                 std::int32_t Count2);
    int Count() const { return static_cast<int>(FChanges.size()); }
    void GetChange(int Index, TDiffChange& Change) const { Change = FChanges.at(static_cast<std::size_t>(Index)); }
    void Clear();

    std::int32_t MaxD = 0;

    // Run once per pass of a comparison so that the user interface stays responsive; by default the
    // application's pending events are processed.
    std::function<void()> OnPass;

private:
    bool DiffBox(int X0, int Y0, int X1, int Y1);
    // Diagonal vectors, indexed from -MaxD-1 to MaxD+1.
    int& Vf(int K) { return FVf[static_cast<std::size_t>(K + MaxD + 1)]; }
    int& Vb(int K) { return FVb[static_cast<std::size_t>(K + MaxD + 1)]; }
    bool Same(int X, int Y) const { return FHashes1[X] == FHashes2[Y]; }

    void AddLine(int X, int Y);
    void DeleteLine(int X);
    void Close(std::optional<TDiffChange>& Slot);

    std::vector<TDiffChange> FChanges;
    std::optional<TDiffChange> FAddRun, FDeleteRun, FModifyRun;
    const std::uint32_t* FHashes1 = nullptr;
    const std::uint32_t* FHashes2 = nullptr;
    std::vector<int> FVf, FVb;
};
