#pragma once
// The text of one row apart from its list's text space: a buffer of its own, or a slice of text that
// lies elsewhere (in a block its list keeps until Clear). Either way a NUL follows the text, as it
// does a std::string's, for the scanners that read up to it.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

class TRowText {
public:
    TRowText() = default;
    TRowText(std::string_view Text) { Own(Text); }
    TRowText(const TRowText& Other) {
        if (Other.FOwned)
            Own(Other.view());
        else
            Share(Other);
    }
    TRowText(TRowText&& Other) noexcept { Steal(Other); }
    ~TRowText() { Release(); }

    TRowText& operator=(const TRowText& Other) {
        if (this != &Other)
            *this = TRowText(Other);
        return *this;
    }
    TRowText& operator=(TRowText&& Other) noexcept {
        if (this != &Other) {
            Release();
            Steal(Other);
        }
        return *this;
    }
    TRowText& operator=(std::string_view Text) {
        assign(Text);
        return *this;
    }
    TRowText& operator=(const std::string& Text) { return *this = std::string_view(Text); }
    TRowText& operator=(const char* Text) { return *this = std::string_view(Text); }

    // A row that reads Text where it lies; Text has to outlive the row and be followed by a NUL.
    static TRowText Slice(std::string_view Text) {
        TRowText row;
        row.FData = Text.data();
        row.FSize = static_cast<std::uint32_t>(Text.size());
        return row;
    }

    void assign(std::string_view Text) {
        // Text may lie inside this row's own buffer.
        TRowText copy(Text);
        *this = std::move(copy);
    }
    void clear() { *this = TRowText(); }

    const char* data() const { return FSize ? FData : ""; }
    const char* c_str() const { return data(); }
    std::size_t size() const { return FSize; }
    std::size_t length() const { return FSize; }
    bool empty() const { return FSize == 0; }
    char operator[](std::size_t At) const { return FData[At]; }
    std::string_view view() const { return {data(), FSize}; }
    operator std::string_view() const { return view(); }
    std::string str() const { return std::string(view()); }
    // Whether the row reads a block of its list rather than a buffer of its own.
    bool IsSlice() const { return FSize != 0 && !FOwned; }

    friend bool operator==(const TRowText& A, std::string_view B) { return A.view() == B; }

private:
    void Own(std::string_view Text) {
        if (Text.empty())
            return;
        char* buffer = new char[Text.size() + 1];
        std::memcpy(buffer, Text.data(), Text.size());
        buffer[Text.size()] = '\0';
        FData = buffer;
        FSize = static_cast<std::uint32_t>(Text.size());
        FOwned = true;
    }
    void Share(const TRowText& Other) {
        FData = Other.FData;
        FSize = Other.FSize;
    }
    void Steal(TRowText& Other) {
        FData = Other.FData;
        FSize = Other.FSize;
        FOwned = Other.FOwned;
        Other.FData = nullptr;
        Other.FSize = 0;
        Other.FOwned = false;
    }
    void Release() {
        if (FOwned)
            delete[] FData;
        FData = nullptr;
        FSize = 0;
        FOwned = false;
    }

    const char* FData = nullptr;
    std::uint32_t FSize = 0;
    bool FOwned = false;
};
