// Headers that nearly every source of the project includes, compiled once for all the test programs (see
// fracas_test_precompiled_headers in Modules.cmake). Only standard and widely used library headers: a source
// must still include what it uses, which every build checks for the libraries and programs (they take none).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include <fmt/format.h>
#include <boost/describe.hpp>
#include <boost/mp11.hpp>
