// Queries: parameters read from the SQL text, bound by value, rows fetched into the
// dataset.
#include "platform/db/query.h"

#include <algorithm>
#include <exception>

#include "platform/db/internal/names.h"
#include "platform/db/internal/sql_parameters.h"
#include "platform/sys/errors.h"
#include "platform/sys/test_faults.h"

namespace platform::db {
namespace {

using internal::SameName;

// `name`, or `name` + "_1", "_2"... when a column of that name is already in `defs`.
std::string UniqueName(const std::vector<FieldDef>& defs, const std::string& name) {
  std::string unique = name;
  for (int n = 1; std::any_of(defs.begin(), defs.end(), [&](const FieldDef& d) { return SameName(d.name, unique); });
       ++n) {
    unique = name + "_" + std::to_string(n);
  }
  return unique;
}

// The kind a column's values give it: that of its first value that is not null, text when
// all are null. For the columns the engine does not describe (expressions).
class KindOfValues {
 public:
  void See(const sys::VariantView& value) {
    if (kind_ == Variant::Type::kNull) kind_ = static_cast<Variant::Type>(value.index());
  }
  FieldType Kind() const {
    switch (kind_) {
      case Variant::Type::kInteger: return FieldType::kInteger;
      case Variant::Type::kFloat: return FieldType::kFloat;
      case Variant::Type::kDate: return FieldType::kDate;
      case Variant::Type::kNull:
      case Variant::Type::kText: break;
    }
    return FieldType::kText;
  }

 private:
  Variant::Type kind_ = Variant::Type::kNull;
};

// A result column as the dataset's field: the declared kind and width where the field was
// declared, else what the engine says; a column the engine cannot describe takes the kind
// of its values once they are read.
struct ResultColumn {
  FieldDef def;
  bool declared = false;
  KindOfValues values;
};

std::vector<ResultColumn> ResultColumns(const std::vector<ColumnDescription>& columns, const FieldDefList& declared) {
  std::vector<FieldDef> defs;
  std::vector<ResultColumn> result;
  for (const ColumnDescription& column : columns) {
    FieldDef def{UniqueName(defs, column.name), column.type, column.size};
    const FieldDef* declared_def = declared.Find(def.name);
    if (declared_def != nullptr) {
      def.type = declared_def->type;
      def.size = declared_def->size;
    }
    defs.push_back(def);
    result.push_back(ResultColumn{std::move(def), declared_def != nullptr, {}});
  }
  return result;
}

// Reads the current row of `statement` into `record`, each declared column's value
// converted to its field's kind. The first value refused is kept in `refused`; from then on
// the values go in as read, since the dataset will not open.
void ReadRow(const DriverStatement& statement, std::vector<ResultColumn>& columns, internal::RecordBuilder& record,
             std::exception_ptr& refused) {
  record.Clear();
  for (std::size_t i = 0; i < columns.size(); ++i) {
    ResultColumn& column = columns[i];
    const sys::VariantView value = statement.ColumnView(static_cast<int>(i));
    column.values.See(value);
    if (!column.declared || refused) {
      record.Add(value);
      continue;
    }
    try {
      record.Add(ConvertForField(Variant(value), column.def.type, column.def.name));
    } catch (const ConversionError&) {
      refused = std::current_exception();
      record.Add(value);
    }
  }
}

}  // namespace

Param* ParamList::FindParam(std::string_view name) {
  for (Param& param : params_) {
    if (SameName(param.Name(), name)) return &param;
  }
  return nullptr;
}

Param& ParamList::ParamByName(std::string_view name) {
  if (Param* param = FindParam(name)) return *param;
  throw DatabaseError("Parameter '" + std::string(name) + "' not found");
}

Query::Query(Connection& connection) : connection_(connection) {
  sql_.SetOnChange([this] {
    Close();
    parsed_ = false;
  });
}

Query::Query(Connection& connection, std::string_view sql) : Query(connection) { sql_.SetText(sql); }

Query::~Query() { sql_.SetOnChange(nullptr); }

void Query::ParseIfChanged() {
  if (parsed_) return;
  const Dialect& dialect = connection_.dialect();
  internal::ParsedStatement parsed =
      internal::ParseParameters(sql_.Text(), [&dialect](int index) { return dialect.ParameterMarker(index); });
  std::vector<Param> params;
  params.reserve(parsed.names.size());
  for (std::string& name : parsed.names) {
    params.emplace_back(std::move(name));
    if (const Param* old = params_.FindParam(params.back().Name()); old != nullptr && old->Bound()) {
      params.back().SetValue(old->Value());
    }
  }
  params_.params_ = std::move(params);
  statement_ = std::move(parsed.text);
  parsed_ = true;
}

ParamList& Query::Params() {
  ParseIfChanged();
  return params_;
}

// Runs `work`, giving an engine failure of this query's statement the statement as the
// library wrote it (with its :names), not as rewritten for the engine.
template <typename Work>
void Query::ReportingStatement(Work work) {
  try {
    work();
  } catch (const DatabaseError& failure) {
    if (failure.statement() != statement_) throw;
    throw DatabaseError(failure.what(), sql_.Text());
  }
}

std::unique_ptr<DriverStatement> Query::PrepareAndBind() {
  ParseIfChanged();
  if (sys::test_faults::ShouldFail(sys::test_faults::Kind::kDatabaseStatement)) {
    throw DatabaseError(kInjectedStatementFailure, statement_);
  }
  for (const Param& param : params_.params_) {
    if (!param.Bound()) throw DatabaseError("No value for parameter '" + param.Name() + "'", sql_.Text());
  }
  std::unique_ptr<DriverStatement> statement = connection_.driver().Prepare(statement_);
  for (int i = 0; i < params_.Count(); ++i) statement->Bind(i + 1, params_[i].Value());
  return statement;
}

void Query::OpenCursor() {
  std::vector<ResultColumn> columns;
  // A value refused by its declared field fails the open once every row is read and the
  // declared fields are all found: a failure of the statement or a missing field comes first.
  std::exception_ptr refused;
  ReportingStatement([&] {
    std::unique_ptr<DriverStatement> statement = PrepareAndBind();
    std::vector<ColumnDescription> descriptions;
    for (int i = 0; i < statement->ColumnCount(); ++i) descriptions.push_back(statement->DescribeColumn(i));
    if (descriptions.empty()) throw DatabaseError("The statement returns no result set", sql_.Text());
    columns = ResultColumns(descriptions, FieldDefs());
    internal::RecordBuilder record;
    while (statement->Step()) {
      ReadRow(*statement, columns, record, refused);
      AddLoadedRow(record);
    }
  });

  std::vector<FieldDef> defs;
  for (ResultColumn& column : columns) {
    if (column.def.type == FieldType::kUnknown) column.def.type = column.values.Kind();
    defs.push_back(std::move(column.def));
  }
  for (const FieldDef& wanted : FieldDefs()) {
    const auto named = [&wanted](const FieldDef& d) { return SameName(d.name, wanted.name); };
    if (std::none_of(defs.begin(), defs.end(), named)) {
      throw DatabaseError("Field '" + wanted.name + "' not found", sql_.Text());
    }
  }
  if (refused) std::rethrow_exception(refused);
  InitFields(defs);
}

void Query::ExecSQL() {
  if (Active()) throw DatabaseError("ExecSQL on an open query", sql_.Text());
  rows_affected_ = 0;
  ReportingStatement([&] {
    std::unique_ptr<DriverStatement> statement = PrepareAndBind();
    while (statement->Step()) {
    }
    rows_affected_ = statement->RowsAffected();
  });
}

}  // namespace platform::db
