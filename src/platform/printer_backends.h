// The two kinds of printer behind OpenPrinter.
#pragma once

#include <memory>
#include <string>

#include "platform/printer.h"

namespace qpt::platform {

std::unique_ptr<PRINTER> OpenLpPrinter(const std::string& device);
std::unique_ptr<PRINTER> OpenCupsPrinter(const std::string& queue);

}  // namespace qpt::platform
