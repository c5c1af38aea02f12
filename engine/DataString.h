#pragma once
// The data string of the scanner state: text a scheme carries from row to row (a here-document's
// terminator). Every row inside the construct holds the same text, so copies share one buffer: a copy
// costs no more than a pointer whatever the text's length, and two copies of one buffer compare equal
// without reading it. The buffer carries its own count of holders, so that the string takes one word
// in each row of the store.
#include <atomic>
#include <string>
#include <utility>

class TDataString {
public:
    TDataString() = default;
    TDataString(std::string Text) { *this = std::move(Text); }
    TDataString(const char* Text) : TDataString(std::string(Text)) {}
    TDataString(const TDataString& Other) : FText(Other.FText) { Hold(); }
    TDataString(TDataString&& Other) noexcept : FText(std::exchange(Other.FText, nullptr)) {}
    ~TDataString() { Release(); }

    TDataString& operator=(const TDataString& Other) {
        TDataString copy(Other);
        std::swap(FText, copy.FText);
        return *this;
    }
    TDataString& operator=(TDataString&& Other) noexcept {
        std::swap(FText, Other.FText);
        return *this;
    }
    TDataString& operator=(std::string Text) {
        TDataString made;
        if (!Text.empty())
            made.FText = new TBuffer{1, std::move(Text)};
        return *this = std::move(made);
    }
    TDataString& operator=(const char* Text) { return *this = std::string(Text); }

    const std::string& str() const { return FText ? FText->Text : Empty(); }
    operator const std::string&() const { return str(); }
    bool empty() const { return !FText; }
    std::size_t size() const { return str().size(); }
    void clear() { *this = TDataString(); }

    friend bool operator==(const TDataString& A, const TDataString& B) {
        return A.FText == B.FText || A.str() == B.str();
    }
    friend bool operator==(const TDataString& A, const std::string& B) { return A.str() == B; }
    friend bool operator==(const TDataString& A, const char* B) { return A.str() == B; }

private:
    struct TBuffer {
        std::atomic<long> Holders;
        const std::string Text;
    };

    void Hold() {
        if (FText)
            FText->Holders.fetch_add(1, std::memory_order_relaxed);
    }
    void Release() {
        if (FText && FText->Holders.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete FText;
        FText = nullptr;
    }
    static const std::string& Empty() {
        static const std::string empty;
        return empty;
    }

    TBuffer* FText = nullptr;
};
