#pragma once

#include "Value.h"

namespace db::pg {

// Type oids of the built-in types we read and bind.
inline constexpr unsigned UnknownOid = 0;
inline constexpr unsigned BoolOid = 16;
inline constexpr unsigned ByteaOid = 17;
inline constexpr unsigned Int8Oid = 20;
inline constexpr unsigned Int2Oid = 21;
inline constexpr unsigned Int4Oid = 23;
inline constexpr unsigned OidOid = 26;
inline constexpr unsigned Float4Oid = 700;
inline constexpr unsigned Float8Oid = 701;
inline constexpr unsigned BpcharOid = 1042;
inline constexpr unsigned VarcharOid = 1043;
inline constexpr unsigned DateOid = 1082;
inline constexpr unsigned TimestampOid = 1114;
inline constexpr unsigned TimestampTzOid = 1184;
inline constexpr unsigned NumericOid = 1700;

DataType dataTypeOf(unsigned oid);
// A value as the server printed it in text format.
Value valueFromText(DataType type, const char* text, int length);

} // namespace db::pg
