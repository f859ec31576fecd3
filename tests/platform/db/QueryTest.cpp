/*
 * Runs db::Query against a real server and follows a statement from its placeholders and bound
 * values to the rows and the typed reads of their fields. query() and open() go through the layer,
 * while sql() goes around it on the same session, to prepare tables or to see what was really
 * stored. Because the session is shared, a setting changed through db also governs the statements
 * that follow. A statement run repeatedly switches from text rows to binary ones, so two of the
 * tests repeat theirs and compare the readings. The closing cases check db::fits on plain values
 * and need no server.
 */
#include "DbTestSupport.h"

#include "platform/db/Error.h"

#include <libpq-fe.h>

#include <cstdio>
#include <limits>

namespace {

using db::ConversionError;
using db::DataType;
using db::Decimal;
using db::Error;
using db::Value;
using dbtest::dateTime;
using dbtest::dec;

class QueryTest : public dbtest::ServerTest {};

TEST_F(QueryTest, LeavesQuotesAndCommentsAloneAndReadsDoubledColonAsColon) {
    // Outside quotes a doubled colon reaches the server as a single one, which is why statements
    // given to query() write cast(...) and only those given to sql() use the :: form. Inside
    // quotes both colons stay, as in 'x::y'.
    auto q = query(QStringLiteral("select ':a' as quoted, 'x::y' as cast_like, \"a:b\".v as ident,\n"
                                  "       (array[10, 20, 30])[2::3] as slice, :p as p -- :c\n"
                                  "from (select 1 as v) \"a:b\" /* :d */"));
    // Only :p counts. The colons in the string, in the quoted identifier and in both kinds of
    // comment must not create parameters.
    ASSERT_EQ(q->params().size(), 1);
    q->param(u"p").setText(QStringLiteral("param"));
    q->open();
    EXPECT_EQ(q->field(u"quoted").asText(), QStringLiteral(":a"));
    EXPECT_EQ(q->field(u"cast_like").asText(), QStringLiteral("x::y"));
    EXPECT_EQ(q->field(u"ident").asInteger(), 1);
    EXPECT_EQ(q->field(u"slice").asText(), QStringLiteral("{20,30}")); // the server saw [2:3]
    EXPECT_EQ(q->field(u"p").asText(), QStringLiteral("param"));
}

// Parameter names ignore case, so :a and :A are one parameter and a single value of 21 fills all
// three places: 21 + 21 is 42.
TEST_F(QueryTest, SameParameterTwiceBindsOnce) {
    auto q = query(QStringLiteral("select :a + :A as twice, :a * 0 as zero"));
    ASSERT_EQ(q->params().size(), 1);
    q->param(u"A").setInteger(21);
    q->open();
    EXPECT_EQ(q->field(u"twice").asInteger(), 42);
}

TEST_F(QueryTest, UnknownParameterThrows) {
    auto q = query(QStringLiteral("select :a"));
    // A name that is not in the statement is an error and does not add a parameter, so a
    // misspelled name shows at once.
    EXPECT_THROW(q->param(u"b"), Error);
    EXPECT_NO_THROW(q->param(u"a"));
}

TEST_F(QueryTest, ParameterValuesSurviveAChangeOfStatement) {
    auto q = query(QStringLiteral("select :a as a"));
    q->param(u"a").setInteger(5);
    // A new text means a new parameter list, but a value already set is carried over by name: a
    // keeps its 5 and gives 6, while b starts out unset.
    q->sql().setText(QStringLiteral("select :a + 1 as a, :b as b"));
    q->param(u"b").setText(QStringLiteral("x"));
    q->open();
    EXPECT_EQ(q->field(u"a").asInteger(), 6);
    EXPECT_EQ(q->field(u"b").asText(), QStringLiteral("x"));
}

// Follows four rows through one insert: an empty text is stored as null, a single blank is not,
// and clear() binds null explicitly. So rows 1 and 4 are the null ones.
TEST_F(QueryTest, EmptyTextBindsNull) {
    sql("create table note (id int, body text)");
    auto insert = query(QStringLiteral("insert into note values (:id, :body)"));
    const struct {
        int id;
        const char* body;
    } rows[] = {{1, ""}, {2, " "}, {3, "x"}};
    // The same query object is executed again with new values; setting the parameters is enough
    // and the statement is not touched.
    for (const auto& row : rows) {
        insert->param(u"id").setInteger(row.id);
        insert->param(u"body").setText(QString::fromLatin1(row.body));
        EXPECT_EQ(insert->exec(), 1);
    }
    insert->param(u"id").setInteger(4);
    insert->param(u"body").clear();
    insert->exec();
    // Asked of the server directly, so the answer does not depend on how the layer reads a null.
    EXPECT_EQ(sql("select string_agg(id::text, ',' order by id) from note where body is null"), "1,4");
}

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
struct BindCase {
    const char* name;
    const char* sqlType;
    Value value;
    const char* serverText; // the stored value as the server prints it
    friend void PrintTo(const BindCase& c, std::ostream* os) { *os << c.name; }
};

class QueryBindTest : public QueryTest, public ::testing::WithParamInterface<BindCase> {};

// Each value is checked three ways: as the server prints the stored column, as the layer reads
// that column back, and as it returns from a bare select. The first check catches an error that
// binding and reading would make alike and so hide from the other two.
TEST_P(QueryBindTest, TypedValueGoesInAndComesBackUnchanged) {
    const BindCase& c = GetParam();
    sql(std::string("create table box (v ") + c.sqlType + ")");
    auto insert = query(QStringLiteral("insert into box values (:v)"));
    insert->param(u"v").setValue(c.value);
    insert->exec();
    EXPECT_EQ(sql("select v::text from box"), c.serverText);
    auto read = open(QStringLiteral("select v from box"));
    EXPECT_EQ(read->field(u"v").value(), c.value);
    // Bound directly, without a column to convert to, the value keeps its type too.
    auto echo = query(QStringLiteral("select :v as v"));
    echo->param(u"v").setValue(c.value);
    echo->open();
    EXPECT_EQ(echo->field(u"v").value(), c.value);
}

// The float 0.1 + 0.2 needs 17 digits, so binding may not shorten it to the 15 used for display.
// The blob is built with its length of 5, since its zero bytes would otherwise end it early. An
// empty blob is stored as \x and stays apart from null, unlike an empty text.
INSTANTIATE_TEST_SUITE_P(
    Types, QueryBindTest,
    ::testing::Values(BindCase{"Int64Max", "bigint", Value(std::numeric_limits<std::int64_t>::max()),
                               "9223372036854775807"},
                      BindCase{"Int64Min", "bigint", Value(std::numeric_limits<std::int64_t>::min()),
                               "-9223372036854775808"},
                      BindCase{"ExactNumeric", "numeric", Value(dec("12345678901234567890.123456789")),
                               "12345678901234567890.123456789"},
                      BindCase{"NegativeAmount", "numeric(15,2)", Value(dec("-0.05")), "-0.05"},
                      BindCase{"Float", "float8", Value(0.1 + 0.2), "0.30000000000000004"},
                      BindCase{"TinyFloat", "float8", Value(5e-324), "5e-324"},
                      BindCase{"TimestampWithMs", "timestamp(3)",
                               Value(dateTime(2026, 12, 17, 18, 54, 7, 123)), "2026-12-17 18:54:07.123"},
                      BindCase{"Midnight", "timestamp", Value(dateTime(2026, 1, 2)), "2026-01-02 00:00:00"},
                      BindCase{"BlobWithZeroBytes", "bytea", Value(QByteArray("a\0b\0\xff", 5)),
                               "\\x61006200ff"},
                      BindCase{"EmptyBlob", "bytea", Value(QByteArray("")), "\\x"},
                      BindCase{"Text", "varchar(20)", Value(QStringLiteral("ação 'q' \\")), "ação 'q' \\"}),
    dbtest::CaseName());

// A value set as text goes out without a type of its own, and the server takes the type from the
// context: '42' is compared as a numeric and the date is read under the session's date style.
TEST_F(QueryTest, UntypedTextIsConvertedByTheServer) {
    sql("create table price (amount numeric(15,2), due timestamp)");
    sql("insert into price values (42, null)");
    auto count = query(QStringLiteral("select count(*) as n from price where amount = :v"));
    count->param(u"v").setText(QStringLiteral("42"));
    count->open();
    EXPECT_EQ(count->field(u"n").asInteger(), 1);

    auto setDue = query(QStringLiteral("update price set due = :due"));
    setDue->param(u"due").setText(QStringLiteral("17/12/2026"));
    // With the month first, 17/12/2026 has no valid month, and with the day first it is 17
    // December. The parameter is set once and stays bound through the failed run, so only the
    // session setting makes the second attempt work.
    db.command("set datestyle to 'ISO, MDY'");
    EXPECT_THROW(setDue->exec(), Error); // month 17
    db.command("set datestyle to 'ISO, DMY'");
    EXPECT_EQ(setDue->exec(), 1);
    EXPECT_EQ(open(QStringLiteral("select due from price"))->field(u"due").asDateTime(),
              dateTime(2026, 12, 17));
}

// Lookup ignores case, but name() keeps the spelling the server reported.
TEST_F(QueryTest, FindsFieldsIgnoringCase) {
    auto q = open(QStringLiteral("select 1 as \"MixedCase\", 2 as lower_name"));
    EXPECT_EQ(q->fieldCount(), 2);
    EXPECT_EQ(q->field(u"mixedcase").asInteger(), 1);
    EXPECT_EQ(q->field(u"MIXEDCASE").name(), QStringLiteral("MixedCase"));
    EXPECT_EQ(q->field(u"Lower_Name").asInteger(), 2);
    // findField() answers a missing name with nullptr, for callers that want to ask; field()
    // throws instead.
    EXPECT_EQ(q->findField(u"missing"), nullptr);
    EXPECT_THROW(q->field(u"missing"), Error);
    EXPECT_EQ(q->fieldAt(1).name(), QStringLiteral("lower_name"));
    // Positions count from zero, so 2 is already past the two columns.
    EXPECT_THROW(q->fieldAt(2), Error);
}

TEST_F(QueryTest, FindsFieldsOfWideAndRepeatedNames) {
    QStringList columns;
    // A single arg() call replaces both places, giving for instance "7 as c7". Each of these
    // columns holds its own number, so a lookup that lands on the wrong column shows as a wrong
    // value.
    for (int i = 1; i <= 40; ++i)
        columns << QStringLiteral("%1 as c%1").arg(i);
    // The 41st column repeats the name c1, so no column is called c41. The 42nd has a letter
    // outside ASCII, which must also be found in capitals.
    columns << QStringLiteral("41 as c1") << QStringLiteral("42 as \"Preço\"");
    auto q = open(QStringLiteral("select ") + columns.join(QStringLiteral(", ")) +
                  QStringLiteral(" from generate_series(1, 2)"));
    // Row after row, in changing orders and spellings.
    for (; !q->eof(); q->next()) {
        for (int i = 1; i <= 40; ++i)
            EXPECT_EQ(q->field(QStringLiteral("C%1").arg(i)).asInteger(), i);
        // Going backwards in steps of three breaks the column order, so a lookup that expects the
        // next field to follow the last one is put to the test.
        for (int i = 40; i >= 1; i -= 3)
            EXPECT_EQ(q->field(QStringLiteral("c%1").arg(i)).asInteger(), i);
        EXPECT_EQ(q->field(u"c1").index(), 0); // a repeated name finds its first column
        EXPECT_EQ(q->field(u"PREÇO").asInteger(), 42);
        EXPECT_EQ(q->findField(u"c41"), nullptr);
    }
}

TEST_F(QueryTest, ReadsColumnsAsTheirTypes) {
    // One row with a column for each kind of type, so that the reads below can be compared across
    // types.
    auto q = open(QStringLiteral(
        "select 42 as i, 9007199254740993 as big, cast(12.50 as numeric(15,2)) as amount,\n"
        "       float8 '1.5' as f, varchar 'héllo' as t, text '  7 ' as padded, text 'abc' as word,\n"
        "       timestamp '2026-12-17 18:54:07.25' as ts, timestamptz '2026-12-17 18:54:07+00' as tz,\n"
        "       date '2026-12-17' as d, bytea '\\x00ff' as b, true as yes, false as no"));
    // Several server types fall together: date and both timestamps are DateTime, and a boolean is
    // an Integer. The text in field is also the failure message.
    const struct {
        const char* field;
        DataType type;
    } types[] = {{"i", DataType::Integer},   {"big", DataType::Integer}, {"amount", DataType::Decimal},
                 {"f", DataType::Float},     {"t", DataType::Text},      {"ts", DataType::DateTime},
                 {"tz", DataType::DateTime}, {"d", DataType::DateTime},  {"b", DataType::Blob},
                 {"yes", DataType::Integer}};
    for (const auto& t : types)
        EXPECT_EQ(q->field(QString::fromLatin1(t.field)).dataType(), t.type) << t.field;

    EXPECT_EQ(q->field(u"i").asInteger(), 42);
    EXPECT_EQ(q->field(u"i").asText(), QStringLiteral("42"));
    // This is 2^53 + 1, the first whole number a double cannot hold.
    EXPECT_EQ(q->field(u"big").asInteger(), 9007199254740993); // not through a double
    EXPECT_EQ(q->field(u"big").asDecimal(), dec("9007199254740993"));
    EXPECT_EQ(q->field(u"amount").asDecimal(), dec("12.5"));
    EXPECT_EQ(q->field(u"amount").asText(), QStringLiteral("12.50"));
    // As in Decimal::toInt64, a half goes to the even neighbour: 12.5 gives 12 here, and the float
    // 1.5 gives 2 below.
    EXPECT_EQ(q->field(u"amount").asInteger(), 12);
    EXPECT_DOUBLE_EQ(q->field(u"amount").asFloat(), 12.5);
    EXPECT_DOUBLE_EQ(q->field(u"f").asFloat(), 1.5);
    EXPECT_EQ(q->field(u"f").asDecimal(), dec("1.5"));
    EXPECT_EQ(q->field(u"f").asInteger(), 2);
    EXPECT_EQ(q->field(u"t").asText(), QStringLiteral("héllo"));
    // Blanks around a number in a text column are ignored, but a word is refused by the numeric
    // and date reads alike.
    EXPECT_EQ(q->field(u"padded").asInteger(), 7);
    EXPECT_THROW(q->field(u"word").asInteger(), ConversionError);
    EXPECT_THROW(q->field(u"word").asDecimal(), ConversionError);
    EXPECT_THROW(q->field(u"word").asDateTime(), ConversionError);
    EXPECT_EQ(q->field(u"ts").asDateTime(), dateTime(2026, 12, 17, 18, 54, 7, 250));
    // The text form stops at the second, while asDateTime() keeps the 250 milliseconds.
    EXPECT_EQ(q->field(u"ts").asText(), QStringLiteral("17/12/2026 18:54:07"));
    EXPECT_EQ(q->field(u"tz").asDateTime(), dateTime(2026, 12, 17, 18, 54, 7)); // session zone is UTC
    EXPECT_EQ(q->field(u"d").asDateTime(), dateTime(2026, 12, 17));
    // A date column shows no time, although its date-time value is midnight like that of a
    // timestamp.
    EXPECT_EQ(q->field(u"d").asText(), QStringLiteral("17/12/2026"));
    EXPECT_EQ(q->field(u"b").asBlob(), QByteArray("\0\xff", 2));
    // A blob is not read as a number and an integer is not read as a date. These reads throw, so a
    // mix-up of columns does not pass as a zero.
    EXPECT_THROW(q->field(u"b").asInteger(), ConversionError);
    EXPECT_THROW(q->field(u"i").asDateTime(), ConversionError);
    for (const char* name : {"yes", "no"}) {
        const bool expected = std::string(name) == "yes";
        // The numeric reads of a boolean give 1 and 0 in each number type.
        const db::Field& f = q->field(QString::fromLatin1(name));
        EXPECT_EQ(f.asBoolean(), expected) << name;
        EXPECT_EQ(f.asInteger(), expected ? 1 : 0) << name;
        EXPECT_EQ(f.asDecimal(), Decimal(expected ? 1 : 0)) << name;
        EXPECT_DOUBLE_EQ(f.asFloat(), expected ? 1.0 : 0.0) << name;
    }
}

TEST_F(QueryTest, ReadsNumericColumnsExactly) {
    // The total is 0.1 + 0.2 + 99999999999999.99 = 100000000000000.29, 17 digits that a double
    // could not be relied on to keep. The quotient has the twenty decimals the server chose, and
    // the layer passes them on as they are.
    auto q = open(
        QStringLiteral("select 12345678901234567890.123456789 as big, -0.000000001 as tiny,\n"
                       "       sum(v) as total, 1.0 / 3 as third, 10.0 ^ 50 as huge\n"
                       "from (values (cast(0.1 as numeric(15,2))), (0.2), (99999999999999.99)) as t(v)"));
    EXPECT_EQ(q->field(u"big").asDecimal(), dec("12345678901234567890.123456789"));
    EXPECT_EQ(q->field(u"big").asText(), QStringLiteral("12345678901234567890.123456789"));
    EXPECT_EQ(q->field(u"tiny").asText(), QStringLiteral("-0.000000001"));
    EXPECT_EQ(q->field(u"total").asDecimal(), dec("100000000000000.29"));
    EXPECT_EQ(q->field(u"third").asText(), QStringLiteral("0.33333333333333333333"));
    // More digits than a decimal holds: the text is still the server's, the number is refused.
    EXPECT_EQ(q->field(u"huge").asText(),
              QStringLiteral("1") + QString(50, QLatin1Char('0')) + QStringLiteral(".0000000000000000"));
    EXPECT_THROW(q->field(u"huge").asDecimal(), ConversionError);
}

// Every read of a field, as one line: what it gives or the error it throws.
std::string readings(const db::Field& f) {
    // Puts a value or an error message into one string, so that two readings match only if they
    // also fail in the same way. Both returns must have the same type for the lambda to compile,
    // which is why each read passed in converts its result to std::string.
    const auto attempt = [](const auto& read) {
        try {
            return read();
        } catch (const std::exception& e) {
            return "throws " + std::string(e.what());
        }
    };
    char number[64];
    std::string line = f.isNull() ? "null" : "set";
    line += " | " + attempt([&] { return f.asText().toStdString(); });
    line += " | " + attempt([&] { return std::to_string(f.asInteger()); });
    line += " | " + attempt([&] { return f.asDecimal().toString().toStdString(); });
    line += " | " + attempt([&] {
                // The %a form writes the double in hexadecimal without rounding, so a difference
                // in the last bit shows in the line.
                std::snprintf(number, sizeof number, "%a", f.asFloat());
                return std::string(number);
            });
    line += " | " + attempt([&] {
                const QDateTime t = f.asDateTime();
                // Infinite dates and those outside the supported range read as an invalid
                // date-time and get a word of their own.
                return t.isValid() ? t.toString(Qt::ISODateWithMs).toStdString() : std::string("invalid");
            });
    line += " | " + attempt([&] { return f.asBlob().toHex().toStdString(); });
    line += " | " + attempt([&] { return std::string(f.asBoolean() ? "true" : "false"); });
    line += " | " + attempt([&] {
                const Value v = f.value();
                // The type's number goes in front, so a value that changes type but prints the
                // same still counts as a difference.
                return std::to_string(static_cast<int>(v.type())) + ":" + v.asText().toStdString();
            });
    line += " | " + attempt([&] { return f.oldValue().asText().toStdString(); });
    return line;
}

// From its third run on a statement's rows come in the server's binary
// form; every read of every type gives what the printed value gave, edge
// values and nulls included.
TEST_F(QueryTest, BinaryRowsReadAsTheServersText) {
    // The unnest calls advance together and the shorter arrays are filled up with nulls. The
    // longest, the numeric one, has ten entries, so there are ten rows and most columns also cover
    // null. The checks by row further down depend on the position of each entry, so a new value
    // belongs at the end of its array.
    const QString statement = QStringLiteral(
        "select unnest(array[true, false, null]) as b, unnest(cast(array[-32768, 32767, 0] as int2[])) as i2,"
        " unnest(cast(array[-2147483648, 2147483647, null] as int4[])) as i4,"
        " unnest(cast(array[-9223372036854775808, 9223372036854775807, 9007199254740993] as int8[])) as i8,"
        " unnest(cast(array[4294967295, 0] as oid[])) as o,"
        " unnest(cast(array['0.1', '-0', 'NaN', 'Infinity', '-Infinity', '1e308', '5e-324', '123456789.125']"
        " as float8[])) as f8,"
        " unnest(cast(array[0, -12.5, 10000.05, 9999999999999.99, 0.01, null] as numeric(15,2)[])) as money,"
        " unnest(cast(array['0', '1e20', '0.000001', '-0.0001', '1.10', 'NaN',"
        " '12345678901234567890123456789012345678', '1234567890123456789012345678901234567890',"
        " '0.000000000000000000000000000000000000001234', '-99990000.00010000'] as numeric[])) as n,"
        " unnest(cast(array['2026-12-25', '0001-01-01', '9999-12-31', '1999-12-31', 'infinity', '-infinity',"
        " '0044-03-15 BC', '10000-01-01'] as date[])) as d,"
        " unnest(cast(array['2026-12-17 18:54:07', '1969-07-20 20:17:40.5', '1900-01-01 23:59:59.999999',"
        " '2000-01-01 00:00:00.000001', 'infinity', '-infinity', '1999-12-31 23:59:59.9995'] as "
        "timestamp[])) as ts,"
        " unnest(cast(array['2026-12-17 18:54:07', '1969-07-20 20:17:41'] as timestamp(0)[])) as ts0,"
        " unnest(cast(array['ação', '', ' 7 ', 'x'] as varchar(20)[])) as vc,"
        " unnest(cast(array['ab', ''] as char(5)[])) as bp,"
        " unnest(array[e'linha 1\\nlinha 2 \u00e9', '12', '2026-12-17']) as t,"
        " unnest(cast(array['nome'] as name[])) as nm,"
        " unnest(cast(array['\\x00ff', '', null] as bytea[])) as by");
    std::vector<std::string> first;
    // Run 1 comes as text and becomes the yardstick; runs 2 and 3 must repeat it line by line, the
    // third across the change to binary.
    for (int run = 1; run <= 3; ++run) {
        // Each run opens a new query object, so the count of runs belongs to the statement's text
        // on the connection and not to one query.
        auto q = open(statement);
        std::vector<std::string> lines;
        for (; !q->eof(); q->next())
            for (int c = 0; c < q->fieldCount(); ++c)
                lines.push_back(q->fieldAt(c).name().toStdString() + ": " + readings(q->fieldAt(c)));
        if (run == 1) {
            first = lines;
            continue;
        }
        // Stops the test here if the counts differ, because the loop below uses the same index in
        // both lists.
        ASSERT_EQ(lines.size(), first.size());
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i], first[i]) << "run " << run;
    }
    const db::Result r = db.execute(statement, {}, db::Database::Rows::Binary);
    // PQfformat gives 1 for a column sent in binary and 0 for one sent as text.
    EXPECT_EQ(PQfformat(r.get(), 0), 1) << "the last runs came in binary";
    // What the lines say, by hand, read in binary.
    auto q = open(statement);
    // Second row, with the second entry of each array.
    q->next();
    // The column's scale of 2 gives back the zero that was not written in the literal -12.5.
    EXPECT_EQ(q->field(u"money").asText(), QStringLiteral("-12.50"));
    EXPECT_EQ(q->field(u"i8").asInteger(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(q->field(u"d").asDateTime(), dateTime(1, 1, 1));
    EXPECT_EQ(q->field(u"ts").asDateTime(), dateTime(1969, 7, 20, 20, 17, 40, 500));
    // The server pads char(5) to its length, so an empty entry reads as five blanks.
    EXPECT_EQ(q->field(u"bp").asText(), QStringLiteral("     "));
    // An empty blob and a null both give no bytes; only isNull() tells them apart.
    EXPECT_EQ(q->field(u"by").asBlob(), QByteArray());
    EXPECT_FALSE(q->field(u"by").isNull());
    // Two steps go past the third row to the fourth.
    q->next();
    q->next();
    EXPECT_EQ(q->field(u"n").asText(), QStringLiteral("-0.0001"));
    EXPECT_EQ(q->field(u"n").asDecimal(), dec("-0.0001"));
    EXPECT_EQ(q->field(u"d").asDateTime(), dateTime(1999, 12, 31));
    q->next();
    EXPECT_EQ(q->field(u"n").asText(), QStringLiteral("1.10"));
    EXPECT_FALSE(q->field(u"d").asDateTime().isValid()); // infinity
    // Sixth row. A numeric NaN still has a text, but a decimal cannot hold it, so that read
    // throws.
    q->next();
    EXPECT_EQ(q->field(u"n").asText(), QStringLiteral("NaN"));
    EXPECT_THROW(q->field(u"n").asDecimal(), ConversionError);
    q->next();
    EXPECT_FALSE(q->field(u"d").asDateTime().isValid()); // 44 BC
    // The stored fraction is .9995. The extra digits are cut and not rounded, which would have
    // moved the time into the year 2000.
    EXPECT_EQ(q->field(u"ts").asDateTime(), dateTime(1999, 12, 31, 23, 59, 59, 999));
    // Tenth row, reached only by the numeric array. A binary numeric travels as groups of four
    // digits with a separate count of decimals, so the closing zeros must be restored from that
    // count.
    q->last();
    EXPECT_EQ(q->field(u"n").asText(), QStringLiteral("-99990000.00010000"));
    EXPECT_DOUBLE_EQ(q->field(u"n").asFloat(), -99990000.0001);
}

// Texts of every length up to a few words, plain or with a two-byte
// character at each place, and numbers of every scale an amount takes,
// either side of what 64 bits hold, small fractions, zero and the most
// digits a decimal keeps, read the same in binary as printed.
TEST_F(QueryTest, BinaryTextsAndNumbersReadAsPrintedAtEveryLength) {
    // For each length n, p = 0 gives a plain run of x, and p from 1 to n puts the two-byte
    // character at that place. The expected text is rebuilt below from n and p alone.
    const QString texts = QStringLiteral(
        "select n, p, case when p = 0 then repeat('x', n) else overlay(repeat('x', n) placing '\u00e7' from p"
        " for 1) end as t from generate_series(1, 40) n, generate_series(0, n) p order by n, p");
    // The test compares these literals with the printed numeric, so each must be written just as
    // the server prints it, without a plus sign, an exponent or needless leading zeros.
    const QStringList numbers = {QStringLiteral("0.5"),
                                 QStringLiteral("-0.5"),
                                 QStringLiteral("12.345"),
                                 QStringLiteral("-12.3456789"),
                                 QStringLiteral("1234567.1"),
                                 QStringLiteral("0.001"),
                                 QStringLiteral("-0.1234567"),
                                 QStringLiteral("100000000"),
                                 QStringLiteral("999999999999.9999"),
                                 QStringLiteral("-999999999999.9999"),
                                 QStringLiteral("9999999999999999.5"),
                                 QStringLiteral("12345678901234.567"),
                                 QStringLiteral("0"),
                                 QStringLiteral("-0.00000123"),
                                 QStringLiteral("0.000000012345"),
                                 QStringLiteral("1000000000000000000000000000000"),
                                 QStringLiteral("-12345678901234567890123456.123456789012")};
    // The column v is the literal as text and n the same literal as a number, so each row brings
    // its own expected result.
    const QString numeric = QStringLiteral("select v, cast(v as numeric) as n from unnest(array['") +
                            numbers.join(QStringLiteral("', '")) + QStringLiteral("']) v");
    // Three runs, so that both the text form and the binary form are read.
    for (int run = 1; run <= 3; ++run) {
        auto q = open(texts);
        int rows = 0;
        for (; !q->eof(); q->next(), ++rows) {
            const auto n = static_cast<qsizetype>(q->field(u"n").asInteger());
            // The place counts from one as in SQL, hence the minus one when the expected string is
            // changed.
            const auto at = static_cast<qsizetype>(q->field(u"p").asInteger());
            QString expected(n, QLatin1Char('x'));
            if (at > 0)
                expected[at - 1] = QChar(0xe7);
            // An ASSERT, so that one fault does not report hundreds of rows.
            ASSERT_EQ(q->field(u"t").asText(), expected) << "run " << run << ", " << n << " at " << at;
            ASSERT_EQ(q->field(u"t").value().asText(), expected) << "run " << run;
        }
        EXPECT_EQ(rows, 860); // every length n from 1 to 40, at n + 1 places
        q = open(numeric);
        for (; !q->eof(); q->next()) {
            const QString printed = q->field(u"v").asText();
            EXPECT_EQ(q->field(u"n").asText(), printed) << "run " << run;
            EXPECT_EQ(q->field(u"n").asDecimal(), Decimal::parse(printed))
                << printed.toStdString() << ", run " << run;
        }
    }
    // Confirms that the columns under test, t and n, can be delivered in binary at all; otherwise
    // the runs above would have compared text with text.
    EXPECT_EQ(PQfformat(db.execute(texts, {}, db::Database::Rows::Binary).get(), 2), 1);
    EXPECT_EQ(PQfformat(db.execute(numeric, {}, db::Database::Rows::Binary).get(), 1), 1);
}

TEST_F(QueryTest, NullFieldsReadAsEmpty) {
    auto q = open(
        QStringLiteral("select cast(null as int) as i, cast(null as numeric) as n, cast(null as text) as t, "
                       "cast(null as timestamp) as ts, cast(null as bytea) as b"));
    ASSERT_EQ(q->recordCount(), 1);
    // Each read is tried on each column, whatever its type. A null blob gives 0 as an integer,
    // where a blob with bytes throws, so callers must ask isNull() where a null and a zero mean
    // different things.
    for (int c = 0; c < q->fieldCount(); ++c) {
        const db::Field& f = q->fieldAt(c);
        EXPECT_TRUE(f.isNull()) << f.name().toStdString();
        EXPECT_TRUE(f.value().isNull());
        EXPECT_EQ(f.asInteger(), 0);
        EXPECT_EQ(f.asDecimal(), Decimal());
        EXPECT_EQ(f.asFloat(), 0.0);
        EXPECT_EQ(f.asText(), QString());
        EXPECT_FALSE(f.asDateTime().isValid());
        EXPECT_TRUE(f.asBlob().isEmpty());
    }
}

// With no rows the query is open and stands at both ends at once. Its fields still exist, because
// they come from the result's description, and they read like nulls; recNo() is -1, and next()
// changes nothing.
TEST_F(QueryTest, EmptyResultIsAtEndAndReadsNull) {
    auto q = open(QStringLiteral("select 1 as n, 'x' as t where false"));
    EXPECT_TRUE(q->isOpen());
    EXPECT_TRUE(q->eof());
    EXPECT_TRUE(q->bof());
    EXPECT_TRUE(q->isEmpty());
    EXPECT_EQ(q->recordCount(), 0);
    EXPECT_EQ(q->recNo(), -1);
    EXPECT_TRUE(q->field(u"n").isNull());
    EXPECT_EQ(q->field(u"n").asInteger(), 0);
    EXPECT_EQ(q->field(u"t").asText(), QString());
    q->next();
    EXPECT_TRUE(q->eof());
}

TEST_F(QueryTest, NavigatesRows) {
    auto q = open(QStringLiteral("select g as n from generate_series(1, 3) g order by g"));
    QList<std::int64_t> seen;
    for (; !q->eof(); q->next())
        seen << q->field(u"n").asInteger();
    EXPECT_EQ(seen, QList<std::int64_t>({1, 2, 3}));
    // Running off the end leaves the cursor on the last row, index 2 counted from zero. That is
    // why prior() then lands on 2 and not on 3 again.
    EXPECT_EQ(q->recNo(), 2);
    q->prior();
    EXPECT_FALSE(q->eof());
    EXPECT_EQ(q->field(u"n").asInteger(), 2);
    q->first();
    EXPECT_TRUE(q->bof());
    // At the first row prior() stays where it is, so the value is still 1.
    q->prior();
    EXPECT_EQ(q->field(u"n").asInteger(), 1);
    q->last();
    // last() sets the end flag while the last row is current, so a loop that tests eof() first
    // would not visit any row after it.
    EXPECT_TRUE(q->eof());
    EXPECT_EQ(q->field(u"n").asInteger(), 3);
}

// exec() returns the affected rows and 0 for a statement that has none, such as create index.
// open() is for statements that return rows and throws for others.
TEST_F(QueryTest, ExecReportsAffectedRowsAndOpenWantsRows) {
    sql("create table counter (v int)");
    EXPECT_EQ(query(QStringLiteral("insert into counter select generate_series(1, 3)"))->exec(), 3);
    auto update = query(QStringLiteral("update counter set v = v + 1 where v > :min"));
    update->param(u"min").setInteger(1);
    // Of 1, 2 and 3, the last two pass the condition and become 3 and 4. The value 1 remains, and
    // the condition added at the end finds it.
    EXPECT_EQ(update->exec(), 2);
    EXPECT_EQ(query(QStringLiteral("create index on counter (v)"))->exec(), 0);
    EXPECT_THROW(query(QStringLiteral("update counter set v = v"))->open(), Error);

    auto q = open(QStringLiteral("select v from counter"));
    EXPECT_EQ(q->recordCount(), 3);
    // add() appends a line to the text, so the condition follows the from clause without a leading
    // blank.
    q->sql().add(QStringLiteral("where v = 1"));
    EXPECT_FALSE(q->isOpen()); // a changed statement closes the query
    q->open();
    EXPECT_EQ(q->recordCount(), 1);
}

} // namespace

namespace {

// Every field knows what its column can hold from the result's description,
// whatever it is called in the statement; an expression holds anything.
TEST_F(QueryTest, FieldsKnowTheirColumnsLimits) {
    // The numeric, varchar, char and timestamp columns come with and without a declared limit, so
    // both outcomes are covered.
    sql("CREATE TABLE limite (codigo numeric(6), peso numeric(12, 3), nome varchar(10), uf char(2),"
        " obs text, livre numeric, dia timestamp(0), hora timestamp)");
    // The first column is renamed, and soma wraps the same column in coalesce. The limits follow
    // the column through the new name but are lost in the expression.
    auto q = query(QStringLiteral("SELECT codigo \"Código Moeda\", peso, nome, uf, obs, livre,"
                                  " coalesce(codigo, 0) soma, dia, hora FROM limite"));
    q->open();
    EXPECT_EQ(q->field(u"Código Moeda").limits(), (db::FieldLimits{.precision = 6}));
    EXPECT_EQ(q->field(u"peso").limits(), (db::FieldLimits{.precision = 12, .scale = 3}));
    EXPECT_EQ(q->field(u"nome").limits(), (db::FieldLimits{.length = 10}));
    // The padded flag sets char(2) apart from a varchar of the same length, whose values the
    // server does not fill with blanks.
    EXPECT_EQ(q->field(u"uf").limits(), (db::FieldLimits{.length = 2, .padded = true}));
    EXPECT_EQ(q->field(u"dia").limits(), (db::FieldLimits{.timeDecimals = 0}));
    for (const char16_t* livre : {u"obs", u"livre", u"soma", u"hora"})
        EXPECT_EQ(q->field(livre).limits(), db::FieldLimits{}) << QString::fromUtf16(livre).toStdString();
}

// One limit, one value and whether the value can be stored under it unchanged.
struct Cabe {
    const char* name;
    db::FieldLimits limits;
    db::Value value;
    bool fits;
};

class FieldFitsTest : public ::testing::TestWithParam<Cabe> {};

TEST_P(FieldFitsTest, AsTheServerWouldStoreIt) {
    EXPECT_EQ(db::fits(GetParam().limits, GetParam().value), GetParam().fits);
}

// numeric(12,3) keeps three of its twelve places for decimals, so nine whole digits fit and ten do
// not, even without a fraction. Zeros that add nothing are not counted: 1.2300000 needs two
// decimals and 0000123 three digits. 1.5 is refused for a whole number because storing it would
// round it. Length is counted in characters: the emoji takes two units in a QString but counts as
// one, so that text fits in 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldFitsTest,
    ::testing::Values(
        Cabe{"SixDigits", {.precision = 6}, dbtest::dec("999999"), true},
        Cabe{"SevenDigits", {.precision = 6}, dbtest::dec("-1000000"), false},
        Cabe{"LeadingZeros", {.precision = 6}, db::Value(QStringLiteral("0000123")), true},
        Cabe{"DecimalsInAWholeNumber", {.precision = 6}, dbtest::dec("1.5"), false},
        Cabe{"TrailingZeros", {.precision = 12, .scale = 3}, dbtest::dec("1.2300000"), true},
        Cabe{"OneDecimalTooMany", {.precision = 12, .scale = 3}, dbtest::dec("1.2345"), false},
        Cabe{"NineWholeDigits", {.precision = 12, .scale = 3}, dbtest::dec("123456789.123"), true},
        Cabe{"TenWholeDigits", {.precision = 12, .scale = 3}, dbtest::dec("1234567890"), false},
        Cabe{"NullAlwaysFits", {.precision = 1}, db::Value(), true},
        Cabe{"TextAtItsLength", {.length = 3}, db::Value(QStringLiteral("ção")), true},
        Cabe{"EmojiIsOneCharacter", {.length = 3}, db::Value(QStringLiteral("a🐂b")), true},
        Cabe{"TextTooLong", {.length = 3}, db::Value(QStringLiteral("abcd")), false},
        Cabe{"NotANumberIsNotThisChecksBusiness", {.precision = 2}, db::Value(QStringLiteral("x")), true},
        Cabe{"NoLimits", {}, dbtest::dec("123456789012345678901234567890"), true}),
    dbtest::CaseName{});

} // namespace
