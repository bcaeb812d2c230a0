// simavr (GPL) is linked here and only here: the simulated board serves the tests and is never
// installed.
#include "simulated_board.h"

#include <avr_uart.h>
#include <sim_avr.h>
#include <sim_elf.h>
#include <sim_irq.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "pseudo_terminal.h"

namespace {

constexpr uint32_t kFrequency = 16'000'000;
// The ATmega328P's port registers in data space.
constexpr uint16_t kDdrB = 0x24, kPortB = 0x25, kDdrC = 0x27, kDdrD = 0x2A;
// The serial port's status and control registers, and the bits the transmitter model needs.
constexpr uint16_t kUcsr0a = 0xC0, kUcsr0b = 0xC1;
constexpr uint8_t kTransmitReady = 1 << 5, kTransmitterOn = 1 << 3;
// The 74HC595 chain's control lines on port B (see firmware/README.md).
constexpr uint8_t kData = 1 << 3, kClock = 1 << 5, kLatch = 1 << 2, kOutputOff = 1 << 1;
constexpr int kChainBits = 24;
// How often the serial bytes are carried between the pseudo-terminal and the chip: a little
// slower than 115200 baud delivers them, 100 µs.
constexpr avr_cycle_count_t kSerialTick = kFrequency / 10'000;

}  // namespace

struct SimulatedBoard::Chip {
  avr_t* avr = nullptr;
  SegmentDrive drive;
  avr_irq_t* uart_input = nullptr;
  bool input_full = false;
  std::string sending;  // the firmware's answer line so far
  uint8_t last_port_b = 0;
  uint8_t last_control = 0;
  uint32_t shifted = 0;  // the chain's shift registers
  uint32_t latched = 0;  // its storage registers, on the outputs while they are enabled
  std::atomic<bool> stop{false};

  SegmentLines Lines() const {
    const uint8_t* data = avr->data;
    if (drive == SegmentDrive::kShiftRegisters) {
      const bool enabled = (data[kDdrB] & kOutputOff) && !(data[kPortB] & kOutputOff);
      constexpr uint32_t all = (uint32_t{1} << kChainBits) - 1;
      return enabled ? SegmentLines{all, latched} : SegmentLines{};
    }
    // Offset 0 reads the direction registers, 1 the output registers.
    const auto lines = [data](int offset) {
      return ((data[kDdrD + offset] >> 2) & 0x3Fu) | ((data[kDdrB + offset] & 0x3Fu) << 6) |
             ((data[kDdrC + offset] & 0x3Fu) << 12);
    };
    const uint32_t driven = lines(0);
    return {driven, lines(1) & driven};
  }

  // The chain follows port B's writes: a rising shift clock takes the data line in at the
  // first register, a rising latch copies the shift registers onto the outputs.
  void FollowPortB() {
    const uint8_t now = avr->data[kPortB];
    const uint8_t rising = static_cast<uint8_t>(now & ~last_port_b);
    if (rising & kClock) {
      shifted = ((shifted << 1) | ((now & kData) ? 1 : 0)) & ((uint32_t{1} << kChainBits) - 1);
    }
    if (rising & kLatch) latched = shifted;
    last_port_b = now;
  }
};

SimulatedBoard::SimulatedBoard(const std::string& elf, SegmentDrive drive) {
  const PseudoTerminal terminal = OpenPseudoTerminal();
  master_ = terminal.master;
  slave_ = terminal.slave;
  port_ = terminal.path;

  elf_firmware_t firmware{};
  if (elf_read_firmware(elf.c_str(), &firmware) != 0)
    throw std::runtime_error("cannot read the firmware " + elf);
  std::strcpy(firmware.mmcu, "atmega328p");
  firmware.frequency = kFrequency;
  chip_ = new Chip{};
  chip_->drive = drive;
  chip_->avr = avr_make_mcu_by_name(firmware.mmcu);
  if (chip_->avr == nullptr) throw std::runtime_error("simavr has no ATmega328P");
  avr_init(chip_->avr);
  chip_->avr->log = LOG_ERROR;
  avr_load_firmware(chip_->avr, &firmware);

  // Polling the serial port must not put the simulator to sleep: the loop paces itself.
  uint32_t flags = 0;
  avr_ioctl(chip_->avr, AVR_IOCTL_UART_GET_FLAGS('0'), &flags);
  flags &= ~AVR_UART_FLAG_POLL_SLEEP & ~AVR_UART_FLAG_STDIO;
  avr_ioctl(chip_->avr, AVR_IOCTL_UART_SET_FLAGS('0'), &flags);
  chip_->uart_input = avr_io_getirq(chip_->avr, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_INPUT);
  avr_irq_register_notify(
      avr_io_getirq(chip_->avr, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_OUT_XOFF),
      [](avr_irq_t*, uint32_t, void* param) { static_cast<Chip*>(param)->input_full = true; },
      chip_);
  avr_irq_register_notify(
      avr_io_getirq(chip_->avr, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_OUT_XON),
      [](avr_irq_t*, uint32_t, void* param) { static_cast<Chip*>(param)->input_full = false; },
      chip_);
  avr_irq_register_notify(
      avr_io_getirq(chip_->avr, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_OUTPUT),
      [](avr_irq_t*, uint32_t value, void* param) {
        auto* board = static_cast<SimulatedBoard*>(param);
        Chip& chip = *board->chip_;
        const char byte = static_cast<char>(value);
        if (byte != '\n') {
          chip.sending += byte;
          return;
        }
        {
          const std::lock_guard lock(board->mutex_);
          board->answers_.push_back({chip.sending, chip.Lines(), std::chrono::steady_clock::now()});
          if (!board->unplugged_) {
            const std::string line = chip.sending + "\n";
            if (write(board->master_, line.data(), line.size()) < 0) {
              // A full or closed pseudo-terminal loses the line, as a cable would.
            }
          }
        }
        board->answered_.notify_all();
        chip.sending.clear();
      },
      this);
  thread_ = std::thread([this] { Run(); });
}

SimulatedBoard::~SimulatedBoard() {
  chip_->stop = true;
  if (thread_.joinable()) thread_.join();
  Unplug();
  avr_terminate(chip_->avr);
  delete chip_;
}

void SimulatedBoard::Run() {
  avr_t* avr = chip_->avr;
  const auto started = std::chrono::steady_clock::now();
  // Bytes start to arrive once the chip has started and set up its serial port: those sent
  // earlier are kept in the pseudo-terminal rather than lost.
  avr_cycle_count_t next_serial = kFrequency / 1000;
  std::string arrived;
  while (!chip_->stop) {
    const int state = avr_run(avr);
    if (state == cpu_Done || state == cpu_Crashed) break;
    if (chip_->drive == SegmentDrive::kShiftRegisters && avr->data[kPortB] != chip_->last_port_b)
      chip_->FollowPortB();
    // A transmitter switched on has an empty buffer, as on the chip; simavr leaves its ready
    // flag clear after the Arduino core's start-up switches the transmitter off and on again.
    const uint8_t control = avr->data[kUcsr0b];
    if ((control & ~chip_->last_control & kTransmitterOn) != 0)
      avr->data[kUcsr0a] |= kTransmitReady;
    chip_->last_control = control;
    if (avr->cycle < next_serial) continue;
    next_serial = avr->cycle + kSerialTick;
    {
      const std::lock_guard lock(mutex_);
      char bytes[256];
      const ssize_t count = unplugged_ ? -1 : read(master_, bytes, sizeof bytes);
      if (count > 0) arrived.append(bytes, static_cast<std::size_t>(count));
    }
    if (!arrived.empty() && !chip_->input_full) {
      avr_raise_irq(chip_->uart_input, static_cast<uint8_t>(arrived.front()));
      arrived.erase(0, 1);
    }
    // Real time at most: the host's time-outs mean what they would with a real board.
    const auto simulated = std::chrono::microseconds(avr->cycle / (kFrequency / 1'000'000));
    const auto ahead = simulated - (std::chrono::steady_clock::now() - started);
    if (ahead > std::chrono::milliseconds(2)) std::this_thread::sleep_for(ahead);
  }
}

std::vector<BoardAnswer> SimulatedBoard::Answers() const {
  const std::lock_guard lock(mutex_);
  return answers_;
}

bool SimulatedBoard::WaitForAnswers(std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return answered_.wait_for(lock, timeout, [&] { return answers_.size() >= count; });
}

void SimulatedBoard::Unplug() {
  const std::lock_guard lock(mutex_);
  if (unplugged_) return;
  unplugged_ = true;
  close(slave_);
  close(master_);
}
