// ForkTree: states as parked processes, talking over one socket pair per parent and child.
//
// Every message is a frame: a 32-bit length, then the bytes. A request is the operation byte,
// the path length and path, then the step's request; a reply is a status byte, the new
// state's child number and the step's reply.
#include "solver/fork_tree.h"

#include "platform/core/child_process.h"

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
constexpr char kExpand = 'E';
constexpr char kRelease = 'R';
constexpr char kOk = 1;
constexpr char kFailed = 0;

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    // No SIGPIPE when the other side has gone: that is an answer, not a reason to die.
    const ssize_t n = send(fd, data, size, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool ReadAll(int fd, char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = recv(fd, data, size, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool SendFrame(int fd, const std::string& bytes) {
  const auto size = static_cast<uint32_t>(bytes.size());
  return WriteAll(fd, reinterpret_cast<const char*>(&size), sizeof size) &&
         WriteAll(fd, bytes.data(), bytes.size());
}

std::optional<std::string> ReceiveFrame(int fd) {
  uint32_t size = 0;
  if (!ReadAll(fd, reinterpret_cast<char*>(&size), sizeof size)) return std::nullopt;
  std::string bytes(size, '\0');
  if (!ReadAll(fd, bytes.data(), size)) return std::nullopt;
  return bytes;
}

void PutU32(std::string& out, uint32_t v) {
  out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

bool GetU32(const std::string& in, size_t& at, uint32_t& v) {
  if (in.size() - at < sizeof v) return false;
  std::memcpy(&v, in.data() + at, sizeof v);
  at += sizeof v;
  return true;
}

std::string Request(char op, const ForkTree::Path& path, size_t from, const std::string& body) {
  std::string out(1, op);
  PutU32(out, static_cast<uint32_t>(path.size() - from));
  for (size_t i = from; i < path.size(); ++i) PutU32(out, path[i]);
  out += body;
  return out;
}

std::string Reply(char status, uint32_t id = 0, const std::string& body = {}) {
  std::string out(1, status);
  PutU32(out, id);
  out += body;
  return out;
}

}  // namespace

ForkTree::ForkTree(Step step) : step_(std::move(step)) {}

ForkTree::~ForkTree() {
  while (!children_.empty()) Drop(children_.back().id);
}

ForkTree::Child* ForkTree::Find(uint32_t id) {
  for (Child& c : children_)
    if (c.id == id) return &c;
  return nullptr;
}

void ForkTree::Drop(uint32_t id) {
  for (size_t i = 0; i < children_.size(); ++i) {
    if (children_[i].id != id) continue;
    const Child c = children_[i];
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
    // The closed socket is the child's signal to end its subtree and exit.
    close(c.fd);
    WaitForChild(c.pid);
    return;
  }
}

std::optional<ForkTree::Expanded> ForkTree::Expand(const Path& from, const std::string& request) {
  const std::string reply = Handle(Request(kExpand, from, 0, request));
  size_t at = 1;
  uint32_t id = 0;
  if (reply.empty() || reply[0] != kOk || !GetU32(reply, at, id)) return std::nullopt;
  Expanded out;
  out.state = from;
  out.state.push_back(id);
  out.reply = reply.substr(at);
  return out;
}

void ForkTree::Release(const Path& state) {
  if (!state.empty()) Handle(Request(kRelease, state, 0, {}));
}

std::string ForkTree::Handle(const std::string& message) {
  size_t at = 1;
  uint32_t depth = 0;
  if (message.empty() || !GetU32(message, at, depth)) return Reply(kFailed);
  Path path(depth);
  for (uint32_t& id : path)
    if (!GetU32(message, at, id)) return Reply(kFailed);
  const char op = message[0];

  // Deeper states are reached through the child that holds them.
  if (path.size() > (op == kRelease ? 1u : 0u)) {
    Child* c = Find(path[0]);
    if (!c) return Reply(kFailed);
    const uint32_t id = c->id;
    std::optional<std::string> answer;
    if (SendFrame(c->fd, Request(op, path, 1, message.substr(at)))) answer = ReceiveFrame(c->fd);
    if (!answer) {
      Drop(id);  // that subtree is gone
      return Reply(kFailed);
    }
    return *answer;
  }
  if (op == kRelease) {
    Drop(path[0]);
    return Reply(kOk);
  }
  if (op != kExpand) return Reply(kFailed);

  const pid_t parent = getpid();
  const ForkedChild child = ForkWithChannel(Channel::kSocket, [&](int up) {
    DieWithParent(parent);
    // The new state: its siblings' sockets are not its own.
    for (const Child& c : children_) close(c.fd);
    children_.clear();
    nextId_ = 0;
    const std::string body = message.substr(at);
    const std::string reply = step_(body);
    if (SendFrame(up, Reply(kOk, 0, reply))) Serve(up);  // Serve does not return
    return 0;
  });
  if (!child) return Reply(kFailed);
  std::optional<std::string> answer = ReceiveFrame(child.fd);
  if (!answer) {
    close(child.fd);
    WaitForChild(child.pid);
    return Reply(kFailed);
  }
  const uint32_t id = nextId_++;
  children_.push_back({id, child.pid, child.fd});
  std::string reply = *answer;
  // The child answered with child number 0; its parent is the one that numbers it.
  std::memcpy(reply.data() + 1, &id, sizeof id);
  return reply;
}

void ForkTree::Serve(int up) {
  for (;;) {
    std::optional<std::string> message = ReceiveFrame(up);
    if (!message || !SendFrame(up, Handle(*message))) break;
  }
  // Released: end the subtree first, so no process is left for anyone to reap.
  while (!children_.empty()) Drop(children_.back().id);
  close(up);
  std::fflush(nullptr);
  _exit(0);
}
