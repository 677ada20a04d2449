// The index-facing part of Table: the set of indexes that opens with it.

#include "xbase/index_set.h"
#include "xbase/table.h"

namespace xbase {

IndexSet& Table::indexes() {
  if (!indexes_) indexes_ = std::make_unique<IndexSet>(*this);
  return *indexes_;
}

}  // namespace xbase
