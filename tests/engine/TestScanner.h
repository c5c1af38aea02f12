/*
 * Carries comment state from row to row in the caller's TRowAttributeData, while the row count and
 * the failure switch live in a ScannerControl outside the scanner. A test can so watch and steer
 * scanners it never holds itself.
 */
#pragma once
// A small colouring scanner for store tests: "/*" opens bracket 0 and "*/" closes it; it counts the
// rows it scans and can be told to fail.
#include "engine/RowAttributeStringList.h"

#include <functional>
#include <memory>
#include <stdexcept>

struct ScannerControl {
    int RowsScanned = 0;
    bool Fail = false;
};

class CommentScanner : public TRowScanner {
public:
    explicit CommentScanner(ScannerControl& control) : FControl(control) {}
    void UpdateRowAttributeData(int Index, const TRowAttributeStringList& Rows,
                                TRowAttributeData& Data) override {
        // Thrown before the count and before Data changes, so a failed row leaves both untouched.
        if (FControl.Fail)
            throw std::runtime_error("scanner failed");
        ++FControl.RowsScanned;
        const std::string_view text = Rows.Text(Index);
        for (std::size_t i = 0; i + 1 < text.size(); ++i) {
            const bool opens = Data.BracketIndex < 0 && text.compare(i, 2, "/*") == 0;
            const bool closes = Data.BracketIndex == 0 && text.compare(i, 2, "*/") == 0;
            if (opens || closes) {
                Data.BracketIndex = opens ? 0 : -1;
                ++i;
            }
        }
    }

private:
    ScannerControl& FControl;
};

inline std::function<std::unique_ptr<TRowScanner>()> MakeCommentScanner(ScannerControl& control) {
    // Holds a reference, so control must outlive the factory and its scanners.
    return [&control] { return std::make_unique<CommentScanner>(control); };
}
