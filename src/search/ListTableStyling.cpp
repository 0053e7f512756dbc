#include "search/ListTableStyling.h"

namespace search {

// The appearance module's list-table styling takes its place here.
void styleListTable(platform::TFilterGrid*, platform::TForm*, platform::TPanel*, ListStyleVariant) {
}

} // namespace search
