#pragma once
// State of the book list window that the main table shares.

namespace search {

// Row counter of the table being filled: the main table and the book list
// both count their rows in it.
inline int reihe = 0;

} // namespace search
