/*
 * Keeps the game's values in memory and mirrors them as one text in a storage. Load fills the
 * memory once, at construction; setters mark it dirty, and Flush encodes the whole set. The text
 * last read or written is remembered, and Flush compares it with the storage before writing, so
 * that a save by another page stops this one from writing.
 */
#include "platform/web/web_store.h"

#include "platform/web/store_text.h"

namespace platform::web {

WebStore::WebStore(TextStorage& storage, std::string name, LogFunction log)
    : storage_(storage), name_(std::move(name)), log_(std::move(log)) {
  Load();
}

void WebStore::Report(const std::string& problem) {
  // A storage that keeps refusing would otherwise say the same at every save.
  if (problem == lastProblem_) return;
  lastProblem_ = problem;
  if (log_) log_("localStorage '" + name_ + "': " + problem);
}

void WebStore::SetSaving(bool saving) {
  // saving_ starts true, so a first successful flush tells the listener nothing, while a first
  // refusal does.
  if (saving == saving_) return;
  saving_ = saving;
  if (saveState_) saveState_(saving);
}

void WebStore::Load() {
  TextStorage::ReadResult read = storage_.Read(name_);
  if (!read.error.empty()) {
    Report("cannot be read (" + read.error + "): starting with defaults");
    return;
  }
  storedTextKnown_ = true;
  storedText_ = read.text;
  if (!read.text) return;
  DecodedStore decoded = DecodeStore(*read.text);
  // The values go straight into values_: through SetInt or SetFloat they would set dirty_, and the
  // next flush would rewrite an unchanged store.
  for (const auto& [key, value] : decoded.values) {
    if (const int* number = std::get_if<int>(&value)) {
      values_.SetInt(key, *number);
    } else {
      values_.SetFloat(key, std::get<float>(value));
    }
  }
  if (decoded.unreadableLines > 0) {
    KeepUnreadable(*read.text, decoded.unreadableLines, decoded.headerMissing);
    // The next flush writes the readable part back clean.
    dirty_ = true;
  }
}

void WebStore::KeepUnreadable(const std::string& text, int unreadableLines, bool headerMissing) {
  const std::string aside = name_ + ".unreadable";
  std::string error;
  const bool kept = storage_.Write(aside, text, &error);
  const std::string what = headerMissing ? "is not a Rungs store"
                                         : std::to_string(unreadableLines) +
                                               (unreadableLines == 1 ? " line" : " lines") +
                                               " cannot be read";
  Report(what + ": treated as absent; " +
         (kept ? "the old text is kept under '" + aside + "'"
               : "the old text could not be kept (" + error + ")"));
}

int WebStore::GetInt(const std::string& key, int defaultValue) {
  return values_.GetInt(key, defaultValue);
}

float WebStore::GetFloat(const std::string& key, float defaultValue) {
  return values_.GetFloat(key, defaultValue);
}

void WebStore::SetInt(const std::string& key, int value) {
  values_.SetInt(key, value);
  dirty_ = true;
}

void WebStore::SetFloat(const std::string& key, float value) {
  values_.SetFloat(key, value);
  dirty_ = true;
}

bool WebStore::HasKey(const std::string& key) {
  return values_.HasKey(key);
}

bool WebStore::ChangedElsewhere() {
  if (stale_) return true;
  if (!storedTextKnown_) return false;
  TextStorage::ReadResult read = storage_.Read(name_);
  // A storage that cannot be read now tells nothing of other pages.
  if (!read.error.empty() || read.text == storedText_) return false;
  // Set before the listener runs: if it asks again, the first line answers true and it is not
  // called twice.
  stale_ = true;
  if (log_) {
    log_("localStorage '" + name_ +
         "': saved by the game in another tab or window; this one no longer writes over it");
  }
  if (changedElsewhere_) changedElsewhere_();
  return true;
}

void WebStore::Flush() {
  // dirty_ is tested first, so a flush with nothing to save does not read the storage. Once stale,
  // the changes stay pending.
  if (!dirty_ || ChangedElsewhere()) return;
  StoredValues all;
  for (auto& [key, value] : values_.All()) all.emplace(key, value);
  std::string text = EncodeStore(all);
  std::string error;
  if (!storage_.Write(name_, text, &error)) {
    Report("cannot be saved (" + error + "): the progress is kept until the next save");
    SetSaving(false);
    return;
  }
  dirty_ = false;
  storedTextKnown_ = true;
  storedText_ = std::move(text);
  // Forgotten after a success, so that the same refusal later is logged again.
  lastProblem_.clear();
  SetSaving(true);
}

std::vector<std::pair<std::string, KeyValueStore::Value>> WebStore::All() {
  return values_.All();
}

}  // namespace platform::web
