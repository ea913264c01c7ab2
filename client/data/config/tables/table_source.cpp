/*
 * Reduces both kinds of source, a folder and a caller's own function, to one stored reader, so
 * reading a table takes the same path for either.
 */
#include "client/data/config/tables/table_source.h"

#include <stdexcept>

#include "platform/base/file_io.h"

namespace Game {

TableSource::TableSource(const std::filesystem::path& folder)
    : read_([folder](const std::string& file) {
          // The lambda holds its own copy of the folder, since it runs long after the constructor
          // has returned.
          Base::FileResult<std::string> bytes = Base::ReadFile(folder / file);
          if (!bytes) throw std::runtime_error(bytes.Error().message);
          return std::move(bytes).Value();
      }),
      where_(folder.string()) {}

TableSource::TableSource(std::function<std::string(const std::string& file)> read, std::string where)
    : read_(std::move(read)), where_(std::move(where)) {}

}  // namespace Game
