/*
 * Keeps a table's structural bag (.CDX or .ADI) and any IDX files open as one set of tags, each
 * paired with its compiled key and FOR expressions, and keeps them in step with the table by
 * acting as its registered index maintainer. Opening a file checks its highest record and each
 * tree's first and last entries against the table. A corrupt bag on a writable table is re-created
 * from its own tag definitions and refilled in a single scan. Appends and edits pass through
 * changeAll, which begins an update on every index file, changes each tag, then ends every update.
 * An edit that alters a key first marks the affected files under way in recordChanging. The
 * current order tag backs the seeks, and setFilter may put a prefix-bounded order on the table
 * when the filter compares a tag's key to a constant.
 */
#include "xbase/index_set.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <utility>

#include <fmt/format.h>

#include "cdx_file.h"
#include "companion_path.h"
#include "idx_file.h"
#include "index_order.h"
#include "key_encoding.h"
#include "record_order.h"
#include "xbase/error.h"
#include "xbase/expression.h"
#include "xbase/table.h"

namespace xbase {

namespace {

// Drops every blank and uppercases the rest, so setFilter can match written forms: " upper( last
// )" becomes "UPPER(LAST)".
std::string normalizedExpression(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  return out;
}

// Keeps the text after the last '/', cuts it at the first '.', uppercases it and cuts it to the
// tag-name length: "/data/Cust.old.idx" gives "CUST". find also runs tag names through it, so
// lookups ignore case.
std::string fileStem(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  name = name.substr(0, name.find('.'));
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return name.substr(0, static_cast<std::size_t>(cdx::kTagNameLength));
}

// The value an empty field of each kind gives: blanks as wide as a character field, a default
// Date, false, empty text for memo and raw fields, and 0.0 for any other kind.
Value blankValue(const FieldDef& field) {
  switch (field.kind()) {
    case FieldKind::Character: return std::string(static_cast<std::size_t>(field.length), ' ');
    case FieldKind::Date:
    case FieldKind::DateTime: return Date{};
    case FieldKind::Logical: return false;
    case FieldKind::Memo:
    case FieldKind::BinaryMemo:
    case FieldKind::Raw: return std::string();
    default: return 0.0;
  }
}

// Field values set for a seek; every other field blank.
class KeyFields final : public RecordContext {
 public:
  // Holds a reference to the table, which must outlive this object; seekFields uses it only as a
  // temporary.
  KeyFields(const Table& table, std::map<int, Value> values) : table_(table), values_(std::move(values)) {}
  // A text is held as the record would hold it: padded or cut to the field's
  // width, so that a key of several fields lines up as in the tag.
  Value fieldValue(int index) const override {
    // Example: for a character field of width 5, "AB" gives "AB   " and "ABCDEFG" gives "ABCDE".
    // Values that are not text, or that belong to fields of another kind, are returned unchanged.
    auto found = values_.find(index);
    if (found == values_.end()) return blankValue(table_.field(index));
    const FieldDef& field = table_.field(index);
    const auto* text = std::get_if<std::string>(&found->second);
    if (!text || field.kind() != FieldKind::Character) return found->second;
    std::string padded = text->substr(0, static_cast<std::size_t>(field.length));
    padded.resize(static_cast<std::size_t>(field.length), ' ');
    return padded;
  }
  bool deleted() const override { return false; }
  std::uint32_t recordNumber() const override { return 0; }

 private:
  const Table& table_;
  std::map<int, Value> values_;
};

// One open tag with its compiled key and FOR expressions.
struct OpenTag {
  // The tag's stored name (a stem from fileStem or the bag), compared by find and setOrder.
  std::string name;
  // The file the tag lives in; close and createTag choose tags by it.
  std::string filePath;
  // Not owned: it points into a CdxFile or IdxFile held in bags or idxs, so an OpenTag must be
  // dropped before its file.
  CompactTag* tag;
  Expression key;
  // Empty when the tag has no FOR expression, and then every record is included.
  std::optional<Expression> condition;

  // Evaluates the key on the record and encodes it to the tag's type and length, so character
  // results are blank-padded or cut to keyLength.
  std::string keyOf(const RecordContext& record) const {
    return encodeKey(key.evaluate(record), tag->keyType(), tag->keyLength());
  }
  bool includes(const RecordContext& record) const { return !condition || condition->evaluateLogical(record); }
};

KeyType expressionKeyType(const Expression& expression) { return keyTypeOf(expression.resultType()); }

// Numeric and date keys are 8 bytes long and logical keys 1 byte. A character key takes the
// expression's resultLength, which createTag and createIdx refuse when it is not positive.
int expressionKeyLength(const Expression& expression) {
  int fixed = fixedKeyLength(expressionKeyType(expression));
  return fixed != 0 ? fixed : expression.resultLength();
}

// Sorted entries as a tag holds them: a unique tag keeps each key's lowest record.
void arrangeEntries(std::vector<IndexEntry>& entries, bool unique) {
  // std::unique keeps the first entry of each run of equal keys, so the lowest record is kept only
  // because the sort puts it first within the run.
  std::sort(entries.begin(), entries.end());
  if (unique)
    entries.erase(std::unique(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.key == b.key; }),
                  entries.end());
}

}  // namespace

// State behind IndexSet and the maintainer the table calls on each append and edit. It owns the
// index files and the OpenTags that point into them.
struct IndexSet::Impl final : IndexMaintainer {
  Table& table;
  std::vector<std::unique_ptr<CdxFile>> bags;
  std::vector<std::unique_ptr<IdxFile>> idxs;
  std::vector<std::unique_ptr<OpenTag>> tags;
  // Cursor over the current order tag; its key function holds a pointer to that tag's OpenTag.
  std::unique_ptr<TagOrder> order;
  // Empty means natural record order.
  std::string orderName;
  // Prefix-bounded order put on the table by setFilter; while set, it replaces order there.
  std::unique_ptr<TagOrder> filterOrder;
  // One message per bag rebuilt while opening.
  std::vector<std::string> warnings;
  // Files marked under way for the edit being posted, their update lock held.
  std::vector<IndexPageFile*> marked;

  explicit Impl(Table& t) : table(t) {}

  // Passed to each file open or create, and it also decides deferred writes in prepare.
  bool shared() const { return !table.exclusive(); }
  OpenMode openMode() const { return table.readOnly() ? OpenMode::ReadOnly : OpenMode::ReadWrite; }
  // The structural bag: .CDX beside a DBF table, .ADI beside an ADT table.
  std::string structuralPath() const {
    return companionPath(table.indexFileSystem(), table.path(), table.kind() == TableKind::Adt ? "adi" : "cdx");
  }

  // A table open to this process alone keeps index changes in the page cache
  // until the table closes (a crash before that is detected and rebuilt).
  void prepare(IndexPageFile& pages) const {
    if (!shared() && !table.readOnly()) pages.deferWrites();
  }

  // Bags come first, then IDX files; changeAll relies on this list keeping its positions to know
  // which files were begun.
  std::vector<IndexPageFile*> files() {
    std::vector<IndexPageFile*> all;
    for (auto& bag : bags) all.push_back(&bag->pages());
    for (auto& idx : idxs) all.push_back(&idx->pages());
    return all;
  }

  // The wanted name goes through fileStem, so "cust" and "Cust.idx" both find tag CUST.
  OpenTag* find(std::string_view name) {
    std::string wanted = fileStem(std::string(name));
    for (auto& tag : tags)
      if (tag->name == wanted) return tag.get();
    return nullptr;
  }

  // Compiles the key and FOR against the table and sets the tag's key type from the key's result
  // type. A compile Error propagates, and openBagFile's catch turns a Corrupt one into a rebuild.
  std::unique_ptr<OpenTag> attach(CompactTag& tag, const std::string& name, const std::string& filePath) {
    Expression key = Expression::compile(tag.keyExpression(), table);
    std::optional<Expression> condition;
    if (!tag.forExpression().empty()) condition = Expression::compile(tag.forExpression(), table);
    tag.setKeyType(expressionKeyType(key));
    return std::make_unique<OpenTag>(OpenTag{name, filePath, &tag, std::move(key), std::move(condition)});
  }

  // Whether the index names a record the table does not have. Another
  // station's append indexes its record just before it counts it, so a record
  // beyond the count is damage only if it still is once that append is done.
  bool beyondTable(std::uint32_t recno) {
    // True only when recno exceeds both counts: with 100 counted and 102 settled, record 101
    // passes, and with both at 100 it fails.
    return recno > table.recordCount() && recno > table.settledRecordCount();
  }

  // Cheap signs that an index is out of step with its table, looked for at open:
  // the first and last entries of every tree must name existing records.
  void quickCheck(CompactTag& tag) {
    // Only valid positions are checked, so an empty tree passes.
    for (auto position : {tag.first(), tag.last()})
      if (position.valid() && beyondTable(position.recno)) recordBeyondTable(tag.file(), position.recno);
  }

  void checkHighestRecord(IndexPageFile& pages) {
    // The highest record stored in the file's header must fit the table as well.
    if (std::uint32_t highest = pages.highestRecord(); beyondTable(highest)) recordBeyondTable(pages, highest);
  }

  // Either the index or the table's header is wrong, so both are named, the
  // table first: its header may be what is damaged.
  [[noreturn]] void recordBeyondTable(IndexPageFile& pages, std::uint32_t recno) {
    throw Error(ErrorKind::Corrupt, fmt::format("{}: the table's header counts {} records, but its index {} names record {}",
                                                table.path(), table.recordCount(), pages.file().path(), recno));
  }

  // The definitions a damaged bag is rebuilt from, each checked against the
  // table before anything is written, so that a bag that cannot be rebuilt is
  // refused as it stands.
  std::vector<TagDefinition> rebuildableDefinitions(const std::string& path) {
    // Each expression is compiled, the key type is recomputed, and the key length is replaced when
    // the expression gives a positive one. Any Error becomes Corrupt naming the tag, before create
    // truncates the file.
    std::vector<TagDefinition> definitions = CdxFile::readDefinitions(table.indexFileSystem(), path);
    for (TagDefinition& definition : definitions) {
      try {
        Expression key = Expression::compile(definition.keyExpression, table);
        if (!definition.forExpression.empty()) Expression::compile(definition.forExpression, table);
        definition.keyType = expressionKeyType(key);
        if (int length = expressionKeyLength(key); length > 0) definition.keyLength = length;
        CompactTag::checkDefinition(definition);
      } catch (const Error& error) {
        throw Error(ErrorKind::Corrupt,
                    fmt::format("{}: tag {} cannot be rebuilt for {}: {}", path, definition.name, table.path(), error.what()));
      }
    }
    return definitions;
  }

  // Tags are gathered in opened and moved into tags only at the end, so a throw leaves tags and
  // bags unchanged. Only Corrupt errors on a writable table lead to a rebuild; any other error is
  // rethrown.
  void openBagFile(const std::string& path) {
    std::unique_ptr<CdxFile> bag;
    std::vector<std::unique_ptr<OpenTag>> opened;
    try {
      bag = CdxFile::open(table.indexFileSystem(), path, openMode(), shared());
      prepare(bag->pages());
      checkHighestRecord(bag->pages());
      for (const auto& tag : bag->tags()) {
        opened.push_back(attach(*tag, tag->name(), path));
        quickCheck(*tag);
      }
    } catch (const Error& error) {
      if (error.kind() != ErrorKind::Corrupt || table.readOnly()) throw;
      std::vector<TagDefinition> definitions = rebuildableDefinitions(path);
      warnings.push_back(fmt::format("{}: {}; rebuilt from the table", path, error.what()));
      // The OpenTags are dropped before the bag they point into is closed.
      opened.clear();
      bag.reset();
      bag = CdxFile::create(table.indexFileSystem(), path, shared());
      prepare(bag->pages());
      for (const TagDefinition& definition : definitions) {
        CompactTag& tag = bag->addTag(definition);
        opened.push_back(attach(tag, tag.name(), path));
      }
      std::vector<OpenTag*> targets;
      for (auto& tag : opened) targets.push_back(tag.get());
      // Every rebuilt tag is filled from one scan of the table.
      build(targets);
    }
    for (auto& tag : opened) tags.push_back(std::move(tag));
    bags.push_back(std::move(bag));
  }

  // Fills the given tags from the table's records, all in one pass.
  void build(const std::vector<OpenTag*>& targets) {
    // One scan serves every target: for each record the table itself is the RecordContext, and
    // each tag whose FOR holds gets (key, recno). Each tree is then built under its own
    // IndexUpdate, and the file's highest record is set to the record count.
    if (targets.empty()) return;
    std::vector<std::vector<IndexEntry>> entries(targets.size());
    table.scan([&](std::uint32_t recno) {
      for (std::size_t i = 0; i < targets.size(); ++i)
        if (targets[i]->includes(table)) entries[i].push_back({targets[i]->keyOf(table), recno});
    });
    for (std::size_t i = 0; i < targets.size(); ++i) {
      IndexUpdate update(targets[i]->tag->file());
      arrangeEntries(entries[i], targets[i]->tag->unique());
      targets[i]->tag->build(entries[i]);
      targets[i]->tag->file().setHighestRecord(table.recordCount());
    }
  }


  // begun counts only the files whose beginUpdate returned, so a throw from beginUpdate or from a
  // change abandons just those. endUpdate runs only after every tag has changed.
  template <typename Change>
  void changeAll(Change change) {
    std::vector<IndexPageFile*> all = files();
    std::size_t begun = 0;
    try {
      for (IndexPageFile* file : all) {
        file->beginUpdate();
        ++begun;
      }
      for (auto& tag : tags) change(*tag);
    } catch (...) {
      for (std::size_t i = 0; i < begun; ++i) all[i]->abandonUpdate();
      throw;
    }
    for (IndexPageFile* file : all) file->endUpdate();
  }

  // highestRecord is raised even when the FOR leaves the record out, so checkHighestRecord at the
  // next open does not see the new record as beyond the table.
  void recordAppended(std::uint32_t recno, const RecordContext& record) override {
    changeAll([&](OpenTag& tag) {
      if (tag.includes(record)) tag.tag->insert(tag.keyOf(record), recno);
      if (recno > tag.tag->file().highestRecord()) tag.tag->file().setHighestRecord(recno);
    });
  }

  // The entry a record gives a tag: nothing when the FOR leaves it out.
  static std::optional<std::string> entryOf(const OpenTag& tag, const RecordContext& record) {
    if (!tag.includes(record)) return std::nullopt;
    return tag.keyOf(record);
  }

  // Runs before the record is written. A file is touched when any of its tags gets a different
  // entry, whether the key changed or the FOR result changed. Files with no changed entry are
  // neither locked nor marked. If beginning or marking fails, the files marked so far are let go.
  void recordChanging(std::uint32_t, const RecordContext& before, const RecordContext& after) override {
    std::set<IndexPageFile*> touched;
    for (auto& tag : tags)
      if (entryOf(*tag, before) != entryOf(*tag, after)) touched.insert(&tag->tag->file());
    try {
      for (IndexPageFile* file : files()) {
        if (!touched.contains(file)) continue;
        file->beginUpdate();
        marked.push_back(file);
        file->markUnderWay();
      }
    } catch (...) {
      recordChangeFailed();
      throw;
    }
  }

  // A tag whose entry is unchanged is skipped. Otherwise the old (key, recno) is removed and the
  // new one inserted, so when the FOR changes from true to false only the removal runs.
  void recordChanged(std::uint32_t recno, const RecordContext& before, const RecordContext& after) override {
    try {
      changeAll([&](OpenTag& tag) {
        std::optional<std::string> oldEntry = entryOf(tag, before), newEntry = entryOf(tag, after);
        if (oldEntry == newEntry) return;
        if (oldEntry) tag.tag->remove(*oldEntry, recno);
        if (newEntry) tag.tag->insert(*newEntry, recno);
      });
    } catch (...) {
      recordChangeFailed();
      throw;
    }
    // Committing clears the marks; when one commit fails, the files after it are
    // let go with their marks left, to be rebuilt.
    std::vector<IndexPageFile*> finishing = std::exchange(marked, {});
    for (std::size_t i = 0; i < finishing.size(); ++i) {
      try {
        finishing[i]->endUpdate();
      } catch (...) {
        for (std::size_t rest = i + 1; rest < finishing.size(); ++rest) finishing[rest]->abandonUpdate();
        throw;
      }
    }
  }

  // The marks stay on disk: the record may be half written, so those indexes
  // are rebuilt at the next open.
  void recordChangeFailed() noexcept override {
    // marked is emptied before abandoning, so a second call finds nothing to do.
    for (IndexPageFile* file : std::exchange(marked, {})) file->abandonUpdate();
  }

  void rebuildAll() override {
    std::vector<OpenTag*> targets;
    for (auto& tag : tags) targets.push_back(tag.get());
    build(targets);
  }

  // Turns typed-in text into key bytes. Character text is passed as given, unpadded, so a short
  // text seeks a prefix. Numbers go through strtod ("12.5" gives 12.5, and text that does not
  // parse gives 0). Dates go through Date::fromDtos. A logical key is "T" when the text starts
  // with T or t, and "F" otherwise, including for empty text.
  std::string seekKey(const OpenTag& tag, std::string_view text) const {
    switch (tag.tag->keyType()) {
      case KeyType::Character: return std::string(text);
      case KeyType::Numeric: return encodeNumericKey(std::strtod(std::string(text).c_str(), nullptr));
      case KeyType::Date: return encodeKey(Date::fromDtos(std::string(text)), KeyType::Date, 8);
      case KeyType::Logical: return !text.empty() && (text[0] == 'T' || text[0] == 't') ? "T" : "F";
    }
    return std::string(text);
  }

  // Throws when no order is set, or when the order's tag is no longer open.
  OpenTag& orderTag() {
    OpenTag* tag = orderName.empty() ? nullptr : find(orderName);
    if (!tag) throw Error(ErrorKind::InvalidArgument, fmt::format("{}: seek needs an index order", table.path()));
    return *tag;
  }

  // When the seek finds no record, last then next leave the table past its last record. Otherwise
  // the table moves to the record and, if that record is not visible, steps to the next. A soft
  // seek that lands on a greater key stays there but returns false. When found, the landed
  // record's key is recomputed and compared on the sought bytes only: "SM" matches "SMITH     ".
  bool seekBytes(std::string_view key, bool soft) {
    TagOrder& walk = *order;
    TagOrder::SeekResult result = walk.seek(key, soft);
    if (!result.recno) {
      table.last();
      table.next();
      return false;
    }
    table.go(*result.recno);
    if (!table.visible() && !table.next()) return false;
    if (!result.found) return false;
    std::string current = find(orderName)->keyOf(table);
    return current.compare(0, key.size(), key) == 0;
  }
};

// The structural bag is opened only when the table flags one and the file exists. Registering
// afterwards routes every later edit to the tags.
IndexSet::IndexSet(Table& table) : impl_(std::make_unique<Impl>(table)) {
  if (table.hasStructuralIndex()) {
    std::string path = impl_->structuralPath();
    if (table.indexFileSystem().exists(path)) impl_->openBagFile(path);
  }
  table.addIndexMaintainer(impl_.get());
}

// order and filterOrder die with impl_, so the table is detached from either one before that.
IndexSet::~IndexSet() {
  Table& table = impl_->table;
  table.removeIndexMaintainer(impl_.get());
  OrderCursor* current = table.order();
  if (current && (current == impl_->order.get() || current == impl_->filterOrder.get())) table.setOrder(nullptr);
}

// resolveCase gives the path in the letter case the file system holds it.
void IndexSet::openBag(const std::string& path) { impl_->openBagFile(impl_->table.indexFileSystem().resolveCase(path)); }

// Unlike a bag, a corrupt IDX is not rebuilt: the error propagates. The tag and file join the set
// only after every check passes.
void IndexSet::openIdx(const std::string& path) {
  std::string resolved = impl_->table.indexFileSystem().resolveCase(path);
  auto idx = IdxFile::open(impl_->table.indexFileSystem(), resolved, impl_->openMode(), impl_->shared());
  impl_->prepare(idx->pages());
  impl_->checkHighestRecord(idx->pages());
  auto tag = impl_->attach(idx->tag(), fileStem(resolved), resolved);
  impl_->quickCheck(idx->tag());
  impl_->tags.push_back(std::move(tag));
  impl_->idxs.push_back(std::move(idx));
}

// Uses the open structural bag if there is one. Otherwise it creates the bag and flags it on the
// table when the table has none or its file is missing, and opens it when it exists, which may
// rebuild it. A tag of the same name in this bag is replaced and filled at once.
void IndexSet::createTag(std::string_view name, std::string_view keyExpression, const TagOptions& options) {
  Table& table = impl_->table;
  std::string path = impl_->structuralPath();
  CdxFile* bag = nullptr;
  for (auto& open : impl_->bags)
    if (open->path() == path) bag = open.get();
  if (!bag) {
    if (!table.hasStructuralIndex() || !table.indexFileSystem().exists(path)) {
      impl_->bags.push_back(CdxFile::create(table.indexFileSystem(), path, impl_->shared()));
      impl_->prepare(impl_->bags.back()->pages());
      table.setHasStructuralIndex(true);
    } else {
      impl_->openBagFile(path);
    }
    bag = impl_->bags.back().get();
  }
  Expression key = Expression::compile(keyExpression, table);
  if (!options.forExpression.empty()) Expression::compile(options.forExpression, table);
  TagDefinition definition{normalizeTagName(name), std::string(keyExpression), options.forExpression, options.unique,
                           options.descending, expressionKeyType(key), expressionKeyLength(key)};
  if (definition.keyLength <= 0)
    throw Error(ErrorKind::BadExpression, fmt::format("key expression {} has no fixed length", keyExpression));
  auto& tags = impl_->tags;
  // The order's key function points at the OpenTag about to be erased, so the order is cleared
  // first.
  if (impl_->orderName == definition.name) setOrder("");
  tags.erase(std::remove_if(tags.begin(), tags.end(), [&](auto& t) { return t->name == definition.name && t->filePath == path; }),
             tags.end());
  CompactTag& tag = bag->addTag(definition);
  tags.push_back(impl_->attach(tag, tag.name(), path));
  impl_->build({tags.back().get()});
}

// close(path) first drops any file already open at this path, together with its tags.
void IndexSet::createIdx(const std::string& path, std::string_view keyExpression, const TagOptions& options) {
  Table& table = impl_->table;
  close(path);
  Expression key = Expression::compile(keyExpression, table);
  if (!options.forExpression.empty()) Expression::compile(options.forExpression, table);
  TagDefinition definition{"", std::string(keyExpression), options.forExpression, options.unique, options.descending,
                           expressionKeyType(key), expressionKeyLength(key)};
  if (definition.keyLength <= 0)
    throw Error(ErrorKind::BadExpression, fmt::format("key expression {} has no fixed length", keyExpression));
  auto idx = IdxFile::create(table.indexFileSystem(), path, definition, impl_->shared());
  impl_->prepare(idx->pages());
  impl_->tags.push_back(impl_->attach(idx->tag(), fileStem(path), path));
  impl_->idxs.push_back(std::move(idx));
  impl_->build({impl_->tags.back().get()});
}

// Any index filter is cleared whatever file it uses. Tags are erased before the files they point
// into.
void IndexSet::close(const std::string& path) {
  auto& tags = impl_->tags;
  OpenTag* current = impl_->orderName.empty() ? nullptr : impl_->find(impl_->orderName);
  if (current && current->filePath == path) setOrder("");
  if (impl_->filterOrder) clearFilter();
  tags.erase(std::remove_if(tags.begin(), tags.end(), [&](auto& t) { return t->filePath == path; }), tags.end());
  std::erase_if(impl_->bags, [&](auto& bag) { return bag->path() == path; });
  std::erase_if(impl_->idxs, [&](auto& idx) { return idx->path() == path; });
}

std::vector<std::string> IndexSet::tagNames() const {
  std::vector<std::string> names;
  for (auto& tag : impl_->tags) names.push_back(tag->name);
  return names;
}

// An empty name returns to natural order. The table is given the new cursor before the old one is
// destroyed. orderName keeps the tag's stored name, so "cust" is recorded as "CUST".
void IndexSet::setOrder(std::string_view tagName) {
  Table& table = impl_->table;
  if (tagName.empty()) {
    impl_->orderName.clear();
    table.setOrder(nullptr);
    impl_->order.reset();
    return;
  }
  OpenTag* tag = impl_->find(tagName);
  if (!tag) throw Error(ErrorKind::NotFound, fmt::format("{}: no index tag {}", table.path(), tagName));
  auto order = std::make_unique<TagOrder>(*tag->tag, [tag](const RecordContext& record) { return tag->keyOf(record); });
  table.setOrder(order.get());
  impl_->order = std::move(order);
  impl_->orderName = tag->name;
}

std::string IndexSet::order() const { return impl_->orderName; }

bool IndexSet::seek(std::string_view keyText, bool soft) {
  OpenTag& tag = impl_->orderTag();
  return impl_->seekBytes(impl_->seekKey(tag, keyText), soft);
}

// A character key takes the text unpadded, which makes this a prefix seek. Other key types are
// encoded at full length and must match the key type, or encodeKey throws.
bool IndexSet::seekValue(const Value& key, bool soft) {
  OpenTag& tag = impl_->orderTag();
  if (tag.tag->keyType() == KeyType::Character) {
    const auto* text = std::get_if<std::string>(&key);
    if (!text) throw Error(ErrorKind::InvalidArgument, "a character index is sought with text");
    return impl_->seekBytes(*text, soft);
  }
  return impl_->seekBytes(encodeKey(key, tag.tag->keyType(), tag.tag->keyLength()), soft);
}

// Builds a record in which only the named fields are set and every other field is blank, then
// evaluates the order's key on it. A key of several fields can be sought this way. An unknown
// field name throws NotFound.
bool IndexSet::seekFields(const std::vector<std::pair<std::string, Value>>& fields, bool soft) {
  OpenTag& tag = impl_->orderTag();
  std::map<int, Value> values;
  for (const auto& [name, value] : fields) {
    auto index = impl_->table.fieldIndex(name);
    if (!index) throw Error(ErrorKind::NotFound, fmt::format("{}: no field {}", impl_->table.path(), name));
    values[*index] = value;
  }
  return impl_->seekBytes(tag.keyOf(KeyFields(impl_->table, std::move(values))), soft);
}

// The tag order is set before the filter: setting a filter moves to the first
// visible record, and in natural order that walk reads the whole table when
// the matching records lie near its end or are not there at all.
void IndexSet::setFilter(std::string_view expression) {
  // A tag qualifies only when it has no FOR and is not unique, since either would leave records
  // out of a prefix walk. Its key must also equal the compared expression after normalizing, and
  // it must be the current order if one is set. For a key of length 10 and constant "SM", an exact
  // comparison gives the prefix "SM        " and any other gives "SM". The first tag that
  // qualifies is used. The table's filter is always set, and if that throws, clearFilter restores
  // the order.
  Table& table = impl_->table;
  clearFilter();
  auto comparison = Expression::compile(expression, table).asKeyComparison();
  for (auto& open : impl_->tags) {
    if (!comparison) break;
    OpenTag& tag = *open;
    if (!tag.tag->forExpression().empty() || tag.tag->unique()) continue;
    if (normalizedExpression(tag.tag->keyExpression()) != normalizedExpression(comparison->keyText)) continue;
    if (!impl_->orderName.empty() && impl_->orderName != tag.name) continue;
    std::string prefix;
    auto length = static_cast<std::size_t>(tag.tag->keyLength());
    if (tag.tag->keyType() == KeyType::Character) {
      const auto* text = std::get_if<std::string>(&comparison->constant);
      if (!text || text->size() > length) continue;
      prefix = comparison->exact ? encodeKey(*text, KeyType::Character, tag.tag->keyLength()) : *text;
    } else {
      if (keyTypeOf(typeOf(comparison->constant)) != tag.tag->keyType()) continue;
      prefix = encodeKey(comparison->constant, tag.tag->keyType(), tag.tag->keyLength());
    }
    OpenTag* keyed = &tag;
    impl_->filterOrder = std::make_unique<TagOrder>(
        *tag.tag, [keyed](const RecordContext& record) { return keyed->keyOf(record); }, prefix);
    table.setOrder(impl_->filterOrder.get());
    break;
  }
  try {
    table.setFilter(expression);
  } catch (...) {
    clearFilter();
    throw;
  }
}

// When an index filter was set, the table returns to the order cursor, or to none, before
// filterOrder is destroyed.
void IndexSet::clearFilter() {
  Table& table = impl_->table;
  table.clearFilter();
  if (impl_->filterOrder) {
    table.setOrder(impl_->order.get());
    impl_->filterOrder.reset();
  }
}

bool IndexSet::filterUsesIndex() const { return impl_->filterOrder != nullptr; }

void IndexSet::reindex() { impl_->rebuildAll(); }

// Checks each tree's structure first. Then one scan builds the entries each tag should hold, as
// build does, and compares the count, each entry in turn, and whether lowerBound finds each held
// key at its record. Returns the first mismatch as text, or nullopt when all agree.
std::optional<std::string> IndexSet::verify() {
  auto& tags = impl_->tags;
  for (auto& tag : tags)
    if (auto problem = tag->tag->checkStructure()) return fmt::format("tag {}: {}", tag->name, *problem);
  std::vector<std::vector<IndexEntry>> expected(tags.size());
  impl_->table.scan([&](std::uint32_t recno) {
    for (std::size_t i = 0; i < tags.size(); ++i)
      if (tags[i]->includes(impl_->table)) expected[i].push_back({tags[i]->keyOf(impl_->table), recno});
  });
  for (std::size_t i = 0; i < tags.size(); ++i) {
    OpenTag& tag = *tags[i];
    arrangeEntries(expected[i], tag.tag->unique());
    std::vector<IndexEntry> held = tag.tag->entries();
    if (held.size() != expected[i].size())
      return fmt::format("tag {}: {} keys, but the table gives {}", tag.name, held.size(), expected[i].size());
    for (std::size_t k = 0; k < held.size(); ++k) {
      if (held[k] != expected[i][k])
        return fmt::format("tag {}: key of record {} does not match its record (expected record {} with key \"{}\")",
                           tag.name, held[k].recno, expected[i][k].recno,
                           describeKey(expected[i][k].key, tag.tag->keyType()));
      auto found = tag.tag->lowerBound(held[k].key, held[k].recno);
      if (!found.valid() || found.recno != held[k].recno)
        return fmt::format("tag {}: seeking the key of record {} does not find it", tag.name, held[k].recno);
    }
  }
  return std::nullopt;
}

// Flushes bags first, then IDX files.
void IndexSet::flush() {
  for (IndexPageFile* file : impl_->files()) file->flush();
}

const std::vector<std::string>& IndexSet::warnings() const { return impl_->warnings; }

}  // namespace xbase
