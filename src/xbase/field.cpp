/*
 * Maps a field's one-letter type code, and for B also its width, to a FieldKind; any letter not
 * listed gives Raw.
 */
#include "xbase/field.h"

namespace xbase {

FieldKind fieldKindOf(char type, int length) {
  switch (type) {
    case 'C': return FieldKind::Character;
    case 'N':
    case 'F': return FieldKind::Numeric;
    case 'D': return FieldKind::Date;
    case 'L': return FieldKind::Logical;
    case 'M': return FieldKind::Memo;
    case 'W':
    case 'G':
    case 'P': return FieldKind::BinaryMemo;
    // Width 8 marks a B field that holds a double; any other width is treated as a binary memo.
    case 'B': return length == 8 ? FieldKind::Double : FieldKind::BinaryMemo;
    case 'I': return FieldKind::Integer;
    case 'Y': return FieldKind::Currency;
    case 'T': return FieldKind::DateTime;
    default: return FieldKind::Raw;
  }
}

}  // namespace xbase
