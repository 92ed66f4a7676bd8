// The server engine's driver and how to open it. Values travel as text: parameters are
// sent untyped (the server infers each from where it stands) except dates, sent as
// timestamps; numbers come back as exact decimal text and are read as integers when whole.
#include "platform/db/internal/pg_driver.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/db/internal/iso_datetime.h"
#include "platform/sys/clock.h"
#include "platform/sys/errors.h"

namespace platform::db::internal {
namespace {

// Type ids of the server's built-in types (pg_type.oid; fixed across versions).
constexpr Oid kBool = 16, kBytea = 17, kName = 19, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25, kOid = 26,
              kFloat4 = 700, kFloat8 = 701, kBpchar = 1042, kVarchar = 1043, kDate = 1082, kTimestamp = 1114,
              kTimestampTz = 1184, kNumeric = 1700;

struct ResultFree {
  void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultFree>;

// The server's primary message, without its "ERROR:" prefix and line end.
std::string ServerMessage(const PGresult* result, const PGconn* conn) {
  if (result != nullptr) {
    if (const char* primary = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY); primary != nullptr) return primary;
  }
  std::string message = conn != nullptr ? PQerrorMessage(conn) : "";
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  return message;
}

ColumnDescription Describe(const PGresult* description, int index, Oid type) {
  ColumnDescription column;
  column.name = PQfname(description, index);
  const int modifier = PQfmod(description, index);
  const bool from_table = PQftable(description, index) != InvalidOid;
  switch (type) {
    case kBool:
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid: column.type = FieldType::kInteger; break;
    case kFloat4:
    case kFloat8: column.type = FieldType::kFloat; break;
    case kNumeric:
      if (modifier >= 4) {
        column.type = ((modifier - 4) & 0xffff) == 0 ? FieldType::kInteger : FieldType::kFloat;
      } else {
        column.type = from_table ? FieldType::kFloat : FieldType::kUnknown;
      }
      break;
    // A text computed by the statement is described as on the embedded engine: of no
    // declared kind, and a date when it reads as one ('2024-01-31').
    case kText:
    case kName: column.type = from_table ? FieldType::kText : FieldType::kUnknown; break;
    case kBpchar:
    case kVarchar:
      column.type = from_table ? FieldType::kText : FieldType::kUnknown;
      column.size = from_table && modifier >= 4 ? modifier - 4 : 0;
      break;
    case kDate:
    case kTimestamp:
    case kTimestampTz: column.type = FieldType::kDate; break;
    case kBytea: column.type = FieldType::kBlob; break;
    default: column.type = FieldType::kUnknown; break;
  }
  return column;
}

// An exact decimal as the server writes it: an integer when it has no fraction (or only
// zeros after the point), else the nearest double.
sys::VariantView DecimalView(std::string_view text) {
  std::string_view whole = text;
  if (const std::size_t point = text.find('.'); point != std::string_view::npos) {
    std::string_view fraction = text.substr(point + 1);
    while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
    if (!fraction.empty()) return std::strtod(std::string(text).c_str(), nullptr);
    whole = text.substr(0, point);
  }
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(whole.data(), whole.data() + whole.size(), value);
  if (error == std::errc() && end == whole.data() + whole.size()) return value;
  return std::strtod(std::string(text).c_str(), nullptr);  // out of range, NaN, exponent
}

// A timestamp as the server writes it in ISO style: "YYYY-MM-DD HH:MM:SS", perhaps with a
// fraction and a zone after it, or a date alone.
std::optional<sys::DateTime> TimestampValue(std::string_view text) {
  if (text.size() > 19) text = text.substr(0, 19);
  return ParseIsoDateTime(text);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

// Writes `value` as the text the server reads for a parameter.
std::optional<std::string> ParameterText(const Variant& value) {
  switch (value.type()) {
    case Variant::Type::kNull: return std::nullopt;
    case Variant::Type::kInteger: return std::to_string(value.AsInteger());
    case Variant::Type::kFloat: {
      // The shortest decimal that reads back as the same double: 0.1 stays 0.1.
      char buffer[64];
      const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value.AsFloat());
      return std::string(buffer, error == std::errc() ? end : buffer);
    }
    case Variant::Type::kText: return value.AsText();
    case Variant::Type::kDate: return FormatIsoDateTime(value.AsDate());
  }
  return std::nullopt;
}

bool OnlyBlanksOrSemicolons(std::string_view text) {
  for (char c : text) {
    if (!std::isspace(static_cast<unsigned char>(c)) && c != ';') return false;
  }
  return true;
}

void IgnoreNotice(void*, const char*) {}

// The highest "$n" placeholder of a statement (its parameter count), literals and quoted
// names skipped.
int MarkerCount(const std::string& sql) {
  int count = 0;
  char quote = 0;
  for (std::size_t i = 0; i < sql.size(); ++i) {
    const char c = sql[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == '$' && i + 1 < sql.size() && std::isdigit(static_cast<unsigned char>(sql[i + 1]))) {
      count = std::max(count, std::atoi(sql.c_str() + i + 1));
    }
  }
  return count;
}

class PgStatement final : public DriverStatement {
 public:
  PgStatement(PgDriver& driver, std::string sql, std::shared_ptr<const PgPrepared> prepared)
      : driver_(driver),
        sql_(std::move(sql)),
        base_(std::move(prepared)),
        prepared_(base_),
        values_(static_cast<std::size_t>(base_ ? base_->parameter_count : MarkerCount(sql_))),
        kinds_(values_.size(), Variant::Type::kNull) {}

  void Bind(int index, const Variant& value) override {
    if (index < 1 || static_cast<std::size_t>(index) > values_.size()) {
      throw DatabaseError("Parameter " + std::to_string(index) + " out of range", sql_);
    }
    const auto slot = static_cast<std::size_t>(index - 1);
    values_[slot] = ParameterText(value);
    kinds_[slot] = value.type();
  }

  bool Step() override {
    if (!result_) Run();
    if (row_ + 1 < rows_) {
      ++row_;
      blobs_.clear();
      return true;
    }
    return false;
  }

  int ColumnCount() const override {
    EnsurePrepared();
    return static_cast<int>(prepared_->columns->size());
  }

  const ColumnDescription& DescribeColumn(int index) const override {
    EnsurePrepared();
    return (*prepared_->columns)[static_cast<std::size_t>(index)];
  }

  sys::VariantView ColumnView(int index) const override {
    PGresult* result = result_.get();
    if (PQgetisnull(result, row_, index)) return {};
    const std::string_view text(PQgetvalue(result, row_, index),
                                static_cast<std::size_t>(PQgetlength(result, row_, index)));
    switch (prepared_->column_types[static_cast<std::size_t>(index)]) {
      case kBool: return static_cast<std::int64_t>(text == "t" ? 1 : 0);
      case kInt2:
      case kInt4:
      case kInt8:
      case kOid:
      case kNumeric: return DecimalView(text);
      case kFloat4:
      case kFloat8: return std::strtod(std::string(text).c_str(), nullptr);
      case kDate:
      case kTimestamp:
      case kTimestampTz:
        if (const auto date = TimestampValue(text)) return *date;
        return text;
      case kBytea: return Bytes(text);
      default:
        if (DescribeColumn(index).type == FieldType::kUnknown) {
          if (const auto date = ParseIsoDateTime(text)) return *date;
        }
        return text;
    }
  }

  std::int64_t RowsAffected() const override { return rows_affected_; }

  void Reset() override {
    result_.reset();
    rows_ = 0;
    row_ = -1;
    rows_affected_ = 0;
    blobs_.clear();
  }

 private:
  // A parameter whose place gives it no type ("SELECT :chave AS chave") is text to the
  // server; a number or a date bound to it keeps its own kind instead, through the
  // statement prepared again with that parameter typed. Should the server refuse that, the
  // statement runs as first prepared.
  // The types the bound values give: numbers, dates; anything else left to the server.
  std::vector<Oid> TypesOfValues() const {
    std::vector<Oid> types(kinds_.size(), 0);
    for (std::size_t i = 0; i < kinds_.size(); ++i) {
      if (kinds_[i] == Variant::Type::kInteger || kinds_[i] == Variant::Type::kFloat) types[i] = kNumeric;
      if (kinds_[i] == Variant::Type::kDate) types[i] = kTimestamp;
    }
    return types;
  }

  // A statement the server could not prepare without knowing its parameters' types is
  // prepared once they are bound, typed by their values.
  void EnsurePrepared() const {
    if (!prepared_) prepared_ = driver_.PrepareWithTypes(sql_, TypesOfValues());
  }

  void ChooseTypes() {
    if (!base_) {
      prepared_ = driver_.PrepareWithTypes(sql_, TypesOfValues());
      return;
    }
    prepared_ = base_;
    std::vector<Oid> types(base_->parameter_types.begin(), base_->parameter_types.end());
    bool retyped = false;
    for (std::size_t i = 0; i < types.size(); ++i) {
      if (types[i] != kText) continue;
      const Variant::Type kind = kinds_[i];
      if (kind == Variant::Type::kInteger || kind == Variant::Type::kFloat) {
        types[i] = kNumeric;
        retyped = true;
      } else if (kind == Variant::Type::kDate) {
        types[i] = kTimestamp;
        retyped = true;
      }
    }
    if (!retyped) return;
    try {
      prepared_ = driver_.PrepareWithTypes(sql_, types);
    } catch (const DatabaseError&) {
      prepared_ = base_;
    }
  }

  void Run() {
    ChooseTypes();
    driver_.FollowClock();
    std::vector<const char*> values(values_.size());
    for (std::size_t i = 0; i < values_.size(); ++i) values[i] = values_[i] ? values_[i]->c_str() : nullptr;
    PGresult* raw = driver_.RunPrepared(prepared_->name, values);
    const ExecStatusType status = PQresultStatus(raw);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) driver_.Fail(raw, sql_);
    result_.reset(raw);
    rows_ = PQntuples(raw);
    row_ = -1;
    const std::string_view tag = PQcmdStatus(raw);
    const bool changes = tag.rfind("INSERT", 0) == 0 || tag.rfind("UPDATE", 0) == 0 || tag.rfind("DELETE", 0) == 0 ||
                         tag.rfind("MERGE", 0) == 0;
    rows_affected_ = changes ? std::atoll(PQcmdTuples(raw)) : 0;
  }

  // The bytes of a bytea column's hex text ("\x4142"), kept until the next row.
  std::string_view Bytes(std::string_view text) const {
    std::string bytes;
    if (text.size() >= 2 && text[0] == '\\' && text[1] == 'x') {
      for (std::size_t i = 2; i + 1 < text.size(); i += 2) {
        bytes += static_cast<char>(HexDigit(text[i]) * 16 + HexDigit(text[i + 1]));
      }
    } else {
      bytes = text;
    }
    return blobs_.emplace_back(std::move(bytes));
  }

  PgDriver& driver_;
  std::string sql_;
  std::shared_ptr<const PgPrepared> base_;  // as prepared for the text; null: needs the values' types
  // What runs: base_, or a variant typed by the values (null until then when base_ is).
  mutable std::shared_ptr<const PgPrepared> prepared_;
  std::vector<std::optional<std::string>> values_;
  std::vector<Variant::Type> kinds_;
  Result result_;
  int rows_ = 0;
  int row_ = -1;
  std::int64_t rows_affected_ = 0;
  mutable std::deque<std::string> blobs_;
};

}  // namespace

PgDriver::PgDriver(const std::string& conninfo, const PgOptions& options)
    : cache_size_(std::max<std::size_t>(options.statement_cache_size, 1)) {
  conn_ = PQconnectdb(conninfo.c_str());
  if (conn_ == nullptr) throw DatabaseError("Cannot connect to the database server: out of memory");
  if (PQstatus(conn_) != CONNECTION_OK) {
    const std::string message = ServerMessage(nullptr, conn_);
    PQfinish(conn_);
    conn_ = nullptr;
    throw DatabaseError("Cannot connect to the database server: " + message);
  }
  PQsetNoticeProcessor(conn_, IgnoreNotice, nullptr);
  std::string search_path;
  for (std::string_view schema : kSchemas) search_path += std::string(schema) + ", ";
  try {
    ExecuteScript("SET client_encoding TO 'UTF8'; SET DateStyle TO ISO, YMD; SET search_path TO " + search_path +
                  "public");
    if (!options.session_script.empty()) ExecuteScript(options.session_script);
  } catch (...) {
    PQfinish(conn_);
    conn_ = nullptr;
    throw;
  }
}

PgDriver::~PgDriver() {
  if (conn_ != nullptr) PQfinish(conn_);
}

void PgDriver::Fail(PGresult* result, const std::string& statement) {
  last_error_ = ServerMessage(result, conn_);
  const char* state = result != nullptr ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  last_state_ = state != nullptr ? state : "";
  PQclear(result);
  clock_sent_ = "?";  // a failure inside a transaction undoes the setting with it
  throw DatabaseError(last_error_, statement);
}

PGresult* PgDriver::RunPrepared(const std::string& name, const std::vector<const char*>& values) {
  ++round_trips_;
  return PQexecPrepared(conn_, name.c_str(), static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0);
}

void PgDriver::Execute(const std::string& sql) {
  ++round_trips_;
  PGresult* result = PQexec(conn_, sql.c_str());
  const ExecStatusType status = PQresultStatus(result);
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Fail(result, sql);
  PQclear(result);
}

void PgDriver::FollowClock() {
  const std::optional<sys::DateTime> fixed = sys::FixedClock();
  const std::string clock = fixed ? FormatIsoDateTime(*fixed) : "";
  if (clock == clock_sent_) return;
  const std::string sql = std::string("SELECT set_config('") + kFixedClockSetting + "', $1, false)";
  const char* values[] = {clock.c_str()};
  ++round_trips_;
  PGresult* result = PQexecParams(conn_, sql.c_str(), 1, nullptr, values, nullptr, nullptr, 0);
  if (PQresultStatus(result) != PGRES_TUPLES_OK) Fail(result, sql);
  PQclear(result);
  clock_sent_ = clock;
}

// A parameter the statement uses only where any type would do (":d IS NULL") leaves the
// server unable to pick one, as the embedded engine never needs to: such a parameter is
// taken as text and the statement prepared again. The failed attempt would abort a
// transaction, so inside one it runs under a savepoint.
void PgDriver::PrepareOnServer(const std::string& name, const std::string& sql, std::vector<Oid> types) {
  for (;;) {
    const bool guarded = InTransaction() && PQtransactionStatus(conn_) != PQTRANS_INERROR;
    if (guarded) Execute("SAVEPOINT kelto_prepare");
    ++round_trips_;
    PGresult* made = PQprepare(conn_, name.c_str(), sql.c_str(), static_cast<int>(types.size()),
                               types.empty() ? nullptr : types.data());
    if (PQresultStatus(made) == PGRES_COMMAND_OK) {
      PQclear(made);
      if (guarded) Execute("RELEASE SAVEPOINT kelto_prepare");
      return;
    }
    const char* state = PQresultErrorField(made, PG_DIAG_SQLSTATE);
    const char* message = PQresultErrorField(made, PG_DIAG_MESSAGE_PRIMARY);
    const char* dollar = message != nullptr ? std::strrchr(message, '$') : nullptr;
    const int index = dollar != nullptr ? std::atoi(dollar + 1) : 0;
    const bool indeterminate = state != nullptr && std::strcmp(state, "42P18") == 0 && index > 0 &&
                               (static_cast<std::size_t>(index) > types.size() || types[index - 1] != kText);
    if (!indeterminate) {
      if (guarded) {
        last_error_ = ServerMessage(made, conn_);
        last_state_ = state != nullptr ? state : "";
        Execute("ROLLBACK TO SAVEPOINT kelto_prepare");
        Execute("RELEASE SAVEPOINT kelto_prepare");
        PQclear(made);
        throw DatabaseError(last_error_, sql);
      }
      Fail(made, sql);
    }
    PQclear(made);
    if (guarded) {
      Execute("ROLLBACK TO SAVEPOINT kelto_prepare");
      Execute("RELEASE SAVEPOINT kelto_prepare");
    }
    if (types.size() < static_cast<std::size_t>(index)) types.resize(static_cast<std::size_t>(index), 0);
    types[static_cast<std::size_t>(index) - 1] = kText;
  }
}

std::shared_ptr<PgPrepared> PgDriver::MakePrepared(const std::string& sql, const std::vector<Oid>& types) {
  auto prepared = std::make_shared<PgPrepared>();
  prepared->name = "kelto_" + std::to_string(++next_name_);
  PrepareOnServer(prepared->name, sql, types);
  ++round_trips_;
  Result description(PQdescribePrepared(conn_, prepared->name.c_str()));
  if (PQresultStatus(description.get()) != PGRES_COMMAND_OK) Fail(description.release(), sql);
  prepared->parameter_count = PQnparams(description.get());
  for (int i = 0; i < prepared->parameter_count; ++i) prepared->parameter_types.push_back(PQparamtype(description.get(), i));
  auto columns = std::make_shared<std::vector<ColumnDescription>>();
  for (int i = 0; i < PQnfields(description.get()); ++i) {
    const Oid type = PQftype(description.get(), i);
    prepared->column_types.push_back(type);
    columns->push_back(Describe(description.get(), i, type));
  }
  prepared->columns = std::move(columns);
  return prepared;
}

std::unique_ptr<DriverStatement> PgDriver::Prepare(const std::string& sql) {
  std::shared_ptr<const PgPrepared> prepared = Cached(sql);
  if (!prepared) {
    if (OnlyBlanksOrSemicolons(sql)) throw DatabaseError("Empty SQL statement", sql);
    try {
      prepared = MakePrepared(sql, {});
    } catch (const DatabaseError&) {
      // No operator or function for a parameter taken as text ("k.chave > 0" over
      // "SELECT :chave AS chave"): the values' types will tell.
      if (last_state_ != "42883") throw;
      return std::make_unique<PgStatement>(*this, sql, nullptr);
    }
    Keep(sql, prepared);
  }
  return std::make_unique<PgStatement>(*this, sql, std::move(prepared));
}

std::shared_ptr<const PgPrepared> PgDriver::PrepareWithTypes(const std::string& sql, const std::vector<Oid>& types) {
  std::string key = sql;
  for (Oid type : types) key += "\x01" + std::to_string(type);
  std::shared_ptr<const PgPrepared> prepared = Cached(key);
  if (!prepared) {
    prepared = MakePrepared(sql, types);
    Keep(key, prepared);
  }
  return prepared;
}

std::shared_ptr<const PgPrepared> PgDriver::Cached(const std::string& key) {
  const auto found = cached_.find(key);
  if (found == cached_.end()) return nullptr;
  cache_.splice(cache_.begin(), cache_, found->second);
  return found->second->prepared;
}

void PgDriver::Keep(const std::string& key, std::shared_ptr<const PgPrepared> prepared) {
  cache_.push_front({key, std::move(prepared)});
  cached_[key] = cache_.begin();
  while (cache_.size() > cache_size_) {
    cached_.erase(cache_.back().key);
    evicted_.push_back(std::move(cache_.back().prepared));
    cache_.pop_back();
  }
  ReleaseUnused();
}

void PgDriver::ReleaseUnused() {
  if (evicted_.empty() || PQtransactionStatus(conn_) == PQTRANS_INERROR) return;
  std::string sql;
  std::vector<std::shared_ptr<const PgPrepared>> held;
  for (auto& prepared : evicted_) {
    if (prepared.use_count() == 1) {
      sql += "DEALLOCATE " + prepared->name + ";";
    } else {
      held.push_back(std::move(prepared));
    }
  }
  evicted_ = std::move(held);
  // Prepared statements are the session's, not the transaction's: releasing them inside
  // one is not undone by its rollback.
  if (!sql.empty()) Execute(sql);
}

void PgDriver::ExecuteScript(const std::string& sql) {
  FollowClock();
  Execute(sql);
}

void PgDriver::StartTransaction() {
  if (InTransaction()) throw DatabaseError("A transaction is already active");
  Execute("BEGIN");
}

// A transaction that a failed statement has aborted cannot commit: the server would end it
// with a rollback and answer as if it had committed.
void PgDriver::Commit() {
  if (!InTransaction()) throw DatabaseError("No transaction is active");
  if (PQtransactionStatus(conn_) == PQTRANS_INERROR) {
    last_error_ = "The transaction was aborted by an earlier error and cannot be committed";
    throw DatabaseError(last_error_);
  }
  Execute("COMMIT");
}

void PgDriver::Rollback() {
  if (!InTransaction()) throw DatabaseError("No transaction is active");
  clock_sent_ = "?";  // a setting changed inside the transaction is undone with it
  Execute("ROLLBACK");
}

bool PgDriver::InTransaction() const {
  const PGTransactionStatusType status = PQtransactionStatus(conn_);
  return status == PQTRANS_INTRANS || status == PQTRANS_INERROR || status == PQTRANS_ACTIVE;
}

void PgDriver::RegisterFunction(const std::string& engine_name, int, HostFunction) {
  throw DatabaseError("PostgreSQL takes no functions from the host: " + engine_name +
                      " must be created in the database");
}

}  // namespace platform::db::internal

namespace platform::db {

std::unique_ptr<Connection> OpenPostgres(const std::string& conninfo, const PgOptions& options) {
  return std::make_unique<Connection>(std::make_unique<internal::PgDriver>(conninfo, options));
}

std::string ServerConnectionTextFor(const std::string& conninfo, const std::string& database) {
  char* error = nullptr;
  PQconninfoOption* options = PQconninfoParse(conninfo.c_str(), &error);
  if (options == nullptr) {
    const std::string message = error != nullptr ? error : "out of memory";
    PQfreemem(error);
    throw DatabaseError("Cannot read the connection text: " + message);
  }
  const auto quoted = [](std::string_view value) {
    std::string out = "'";
    for (char c : value) {
      if (c == '\\' || c == '\'') out += '\\';
      out += c;
    }
    return out + "'";
  };
  std::string out;
  for (PQconninfoOption* option = options; option->keyword != nullptr; ++option) {
    if (std::strcmp(option->keyword, "dbname") == 0 || option->val == nullptr) continue;
    out += std::string(option->keyword) + "=" + quoted(option->val) + " ";
  }
  PQconninfoFree(options);
  return out + "dbname=" + quoted(database);
}

bool IsServerConnectionText(std::string_view text) {
  return text.rfind("postgresql://", 0) == 0 || text.rfind("postgres://", 0) == 0 ||
         text.find('=') != std::string_view::npos;
}

}  // namespace platform::db
