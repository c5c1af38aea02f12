#pragma once
#include <exception>
#include <utility>

// Runs Work and ends any exception it throws there: for work whose failure must leave the command,
// message or event without effect instead of taking the window down.
template <class TWork> void RunGuarded(TWork&& Work) {
    try {
        std::forward<TWork>(Work)();
    } catch (const std::exception&) {
    }
}
