#pragma once

/// Registers the progression folder's classes (main menu, store, cards) and the by-name methods
/// the menu's buttons call. Safe to call more than once.
void RegisterProgressionTypes();
