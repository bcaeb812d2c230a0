// Fuzz target: whatever a device on the serial port sends back, split into reads as it may
// arrive. The link either takes it as a board's answers or ends with one line saying why.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/board/board_link.h"
#include "fuzz_check.h"

namespace {

// A port that answers with the input, a few bytes a read (the first byte says how many).
class ReplayedPort : public BoardPort {
 public:
  ReplayedPort(std::string_view bytes, std::size_t step) : bytes_(bytes), step_(step) {}
  void Send(std::string_view) override {}
  std::string Receive(std::chrono::milliseconds) override {
    const std::string_view read = bytes_.substr(0, step_);
    bytes_.remove_prefix(read.size());
    return std::string(read);
  }
  const std::string& Name() const override { return name_; }

 private:
  std::string_view bytes_;
  std::size_t step_;
  std::string name_ = "/dev/ttyACM0";
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  ReplayedPort port(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1),
                    1 + data[0] % 64);
  try {
    BoardLink link(port, {std::chrono::milliseconds(1), 4, std::chrono::milliseconds(1)});
    FUZZ_CHECK(link.Identity().version == kBoardProtocolVersion);
    FUZZ_CHECK(link.Identity().lines >= 1 && link.Identity().lines <= 32);
    link.Show(0x3F);
    link.Clear();
  } catch (const BoardFault& fault) {
    const std::string_view message = fault.what();
    FUZZ_CHECK(!message.empty() && message.find('\n') == std::string_view::npos);
  }
  return 0;
}
