#pragma once
// Small documents the user keeps (a child's progress file): read within a
// bound, written whole or not at all. Messages are one line for a parent.

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

/// The file's bytes, at most `maxBytes` + 1 of them (a caller that sees more
/// than `maxBytes` knows the file is too big without reading it all);
/// nullopt with a one-line error when it cannot be read or is no file.
std::optional<std::string> ReadDocumentFile(const std::string& path, std::size_t maxBytes, std::string& error);

/// Writes `text` to a temporary file beside `path`, syncs it and renames it
/// over `path`, readable by the user only. False with a one-line error.
bool WriteDocumentFile(const std::string& path, const std::string& text, std::string& error);

/// The user's documents folder: $XDG_DOCUMENTS_DIR (from the environment or
/// user-dirs.dirs), else ~/Documents when it exists, else ~.
std::string DocumentsFolder();

}  // namespace engine
