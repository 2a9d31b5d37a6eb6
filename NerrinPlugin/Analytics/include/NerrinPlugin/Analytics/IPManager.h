#pragma once
// The device's own IP address, as the attribution service wants it with cross-promotion
// clicks. Where the interfaces come from can be replaced, so tests choose the network.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace NerrinPlugin::Analytics {

class IPManager {
 public:
  enum class ADDRESSFAM { IPv4 = 0, IPv6 = 1 };

  struct UnicastAddress {
    ADDRESSFAM family = ADDRESSFAM::IPv4;
    std::string text;
  };
  /// One network interface's unicast addresses, in the order the system lists them.
  using Interface = std::vector<UnicastAddress>;
  struct Network {
    bool supportsIPv6 = true;
    std::vector<Interface> interfaces;
  };
  using NetworkSource = std::function<Network()>;

  /// The text of the last address of `family` over every interface in the system's order
  /// (the loopback interface comes first, so a real interface wins); empty text when there
  /// is none; nullopt when IPv6 is asked for and the system has no IPv6.
  static std::optional<std::string> GetIP(ADDRESSFAM family);

  /// Null goes back to the system's interfaces.
  static void SetNetworkSource(NetworkSource source);
  /// The interfaces as the operating system reports them now.
  static Network SystemNetwork();
};

}  // namespace NerrinPlugin::Analytics
