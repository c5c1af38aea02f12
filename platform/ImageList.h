#pragma once
// A list of same-sized images drawn by index, as the row-mark bar of the editor takes them.
#include <QImage>
#include <QObject>
#include <QPainter>
#include <vector>

class TImageList : public QObject {
public:
    explicit TImageList(QObject* Parent = nullptr) : QObject(Parent) {}
    int Count() const { return static_cast<int>(FImages.size()); }
    void Add(const QImage& Image) { FImages.push_back(Image); }
    // Draws image Index with its top left corner at (X, Y); false when the list has no such image.
    bool Draw(QPainter& Canvas, int X, int Y, int Index) const {
        if (Index < 0 || Index >= Count())
            return false;
        Canvas.drawImage(X, Y, FImages[static_cast<std::size_t>(Index)]);
        return true;
    }

private:
    std::vector<QImage> FImages;
};
