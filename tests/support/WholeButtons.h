#pragma once
// Whether a shown dialog draws every button whole: no captioned button is lower or narrower than its
// caption needs (a push button is as high as its size hint), and none runs past the edge of a widget
// that holds it.
#include <string>

class QWidget;

// Expects that of every button shown in Dialog; each failure names Where and the button.
void ExpectEveryButtonWhole(const QWidget& Dialog, const std::string& Where);
