// jqx-zp-gwsim: a simulated gateway on a pseudo-terminal. Prints the device
// path to give to the program, then answers until interrupted.
#include <csignal>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

#include "sim/gateway_server.h"
#include "sim/tcp_relay.h"

namespace {

// The handler does no more than set this flag, since joining threads or writing files is not
// allowed inside a signal handler. main polls it every 100 ms and shuts down itself.
volatile std::sig_atomic_t gStop = 0;

void OnSignal(int) {
  gStop = 1;
}

void PrintUsage(std::ostream& out) {
  out << "Usage: jqx-zp-gwsim [--device-type N] [--firmware MAJOR.MINOR] [--image FILE]\n"
         "                    [--silent-from K] [--bad-checksum-at K] [--wrong-ack-at K]\n"
         "                    [--tcp HOST:PORT]\n"
         "       jqx-zp-gwsim --help | --version\n"
         "Starts a simulated gateway on a pseudo-terminal, prints its device path and\n"
         "answers until interrupted.\n"
         "  --tcp HOST:PORT  also listen there as a serial server in raw mode does, and\n"
         "                 print tcp://HOST:PORT instead of the device path\n"
         "  --image FILE   load the configuration image from FILE when it exists and\n"
         "                 save it there on exit\n"
         "  K counts the requests from 0: no reply from request K on, a wrong checksum\n"
         "  or a wrong acknowledgement in the reply to request K\n";
}

// Returns 2, so a caller can tell a wrong command line from a failure at run time, which gives 1.
int Usage(const std::string& problem) {
  std::cerr << "jqx-zp-gwsim: " << problem << '\n';
  PrintUsage(std::cerr);
  return 2;
}

}  // namespace

// Options are gathered first and handed over before Start, so the first request already meets the
// chosen identity, faults and image.
int main(int argc, char** argv) {
  jqx::sim::SimulatedGateway gateway;
  jqx::sim::Identity identity;
  jqx::sim::Faults faults;
  std::string image;
  std::string tcp;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      PrintUsage(std::cout);
      return 0;
    }
    if (arg == "--version") {
      std::cout << "jqx-zp-gwsim " << JQX_VERSION << '\n';
      return 0;
    }
    // Each option from here on takes a value, so an unknown option in last place is also reported
    // as lacking one.
    if (i + 1 >= argc) return Usage("'" + arg + "' needs a value");
    // The value is taken as it stands, even when it looks like an option: "--image --tcp" names a
    // file called "--tcp".
    const std::string value = argv[++i];
    if (arg == "--device-type") {
      identity.deviceType = std::atoi(value.c_str());
    } else if (arg == "--firmware" && value.find('.') != std::string::npos) {
      identity.major = std::atoi(value.c_str());
      // The minor version is a whole number, not a fraction: "2.10" gives 2 and 10, "2.1" gives 2
      // and 1.
      identity.minor = std::atoi(value.c_str() + value.find('.') + 1);
    } else if (arg == "--image") {
      image = value;
    } else if (arg == "--tcp") {
      tcp = value;
    } else if (arg == "--silent-from") {
      faults.silentFrom = std::atoi(value.c_str());
    } else if (arg == "--bad-checksum-at") {
      faults.badChecksumAt = std::atoi(value.c_str());
    } else if (arg == "--wrong-ack-at") {
      faults.wrongAckAt = std::atoi(value.c_str());
    } else {
      // A --firmware value without a point also ends here, which is why the message names the
      // value too.
      return Usage("unknown option '" + arg + "' or value '" + value + "'");
    }
  }
  gateway.State().identity = identity;
  gateway.SetFaults(faults);
  std::string error;
  // A failed load does not end the run; the save at exit writes to the same path.
  if (!image.empty() && !gateway.State().LoadImage(image, &error)) {
    std::cerr << "starting with an empty image (" << error << ")\n";
  }
  if (!gateway.Start(&error)) {
    std::cerr << "cannot open a pseudo-terminal: " << error << '\n';
    return 1;
  }
  // Declared after the gateway, so it is destroyed first: on an early return its thread has ended
  // before the line it uses goes away.
  jqx::sim::TcpRelay relay;
  if (!tcp.empty() && !relay.Start(tcp, gateway.LineDescriptor(), &error)) {
    std::cerr << "cannot listen on " << error << '\n';
    return 1;
  }
  // Until here Ctrl+C ends the process at once, without saving an image.
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  const std::string where = tcp.empty() ? gateway.DevicePath() : "tcp://" + tcp;
  // Standard output carries this line alone and endl flushes it, so a script reading through a
  // pipe gets the path at once.
  std::cout << where << std::endl;
  std::cerr << "Simulated gateway on " << where << " (device type " << identity.deviceType
            << ", firmware " << identity.major << "." << identity.minor << "); Ctrl+C ends it.\n";
  while (!gStop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // The relay stops first because its thread still uses the gateway's line. The image is saved
  // after both have stopped.
  relay.Stop();
  gateway.Stop();
  if (!image.empty() && !gateway.State().SaveImage(image, &error)) {
    std::cerr << error << '\n';
    return 1;
  }
  return 0;
}
