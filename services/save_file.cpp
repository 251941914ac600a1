// The save file on disk. Saving goes through a temporary file in the same folder and a
// rename, never a rewrite in place: a crash or a full disk mid-write must not leave a torn
// file as the only copy of the player's progress.
#include "services/save_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/storage/persistent_storage.h"
#include "services/nrbf_reader.h"
#include "services/nrbf_writer.h"

namespace {

// A save is a few hundred bytes; anything this large is not one and is not read into memory.
constexpr size_t kMaxSaveFileBytes = 64 * 1024;

std::string TempPath(const std::string& path) {
  return path + ".tmp";
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool SetError(std::string* error, const std::string& what, int errorNumber) {
  if (error != nullptr) *error = what + ": " + std::strerror(errorNumber);
  return false;
}

}  // namespace

DatosAGuardar SaveRecordAtStart() {
  DatosAGuardar datos;
  datos.requisitoUp = kRequisitoUpAtStart;
  datos.desbloqueoNiveles = true;
  return datos;
}

std::string SaveFilePath() {
  return Application::PersistentDataPath() + "/12122.yin";
}

SaveLoadResult LoadSaveFile(const std::string& path) {
  SaveLoadResult result;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) {
      result.status = SaveLoadStatus::kMissing;
      return result;
    }
    result.status = SaveLoadStatus::kRejected;
    SetError(&result.error, "cannot open", errno);
    return result;
  }

  // Read at most one byte more than the limit, so an oversized file is noticed.
  std::vector<uint8_t> bytes(kMaxSaveFileBytes + 1);
  size_t size = 0;
  while (size < bytes.size()) {
    const ssize_t got = ::read(fd, bytes.data() + size, bytes.size() - size);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int readError = errno;
      ::close(fd);
      result.status = SaveLoadStatus::kRejected;
      SetError(&result.error, "cannot read", readError);
      return result;
    }
    if (got == 0) break;
    size += static_cast<size_t>(got);
  }
  ::close(fd);
  if (size > kMaxSaveFileBytes) {
    result.status = SaveLoadStatus::kRejected;
    result.error = "larger than " + std::to_string(kMaxSaveFileBytes) + " bytes, not a save file";
    return result;
  }

  NrbfReadResult decoded = ReadDatosAGuardarNrbf(std::span<const uint8_t>(bytes.data(), size));
  if (!decoded.ok) {
    result.status = SaveLoadStatus::kRejected;
    result.error = std::move(decoded.error);
    return result;
  }
  result.status = SaveLoadStatus::kLoaded;
  result.datos = decoded.datos;
  return result;
}

bool WriteSaveTemp(const std::string& path, std::span<const uint8_t> bytes, std::string* error) {
  const std::string temp = TempPath(path);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return SetError(error, "cannot create " + temp, errno);

  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t put = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) {
      const int writeError = errno;
      ::close(fd);
      ::unlink(temp.c_str());
      return SetError(error, "cannot write " + temp, writeError);
    }
    written += static_cast<size_t>(put);
  }
  // The data must be on disk before the rename makes it the save; otherwise a power cut can
  // leave the new name pointing at an empty file.
  if (::fsync(fd) != 0) {
    const int syncError = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    return SetError(error, "cannot flush " + temp, syncError);
  }
  if (::close(fd) != 0) {
    const int closeError = errno;
    ::unlink(temp.c_str());
    return SetError(error, "cannot close " + temp, closeError);
  }
  return true;
}

bool CommitSaveTemp(const std::string& path, std::string* error) {
  const std::string temp = TempPath(path);
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int renameError = errno;
    ::unlink(temp.c_str());
    return SetError(error, "cannot rename " + temp + " to " + path, renameError);
  }
  // The rename is done; flushing the folder makes it survive a power cut. Some file systems
  // cannot sync a folder, which costs durability only, not the save.
  const std::string folder = FolderOf(path);
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    if (::fsync(dirFd) != 0 && errno != EINVAL) {
      LogWarning("cannot flush folder %s: %s", folder.c_str(), std::strerror(errno));
    }
    ::close(dirFd);
  }
  PersistentStorage::FileInPlace();
  return true;
}

bool StoreSaveFile(const std::string& path, const DatosAGuardar& datos, std::string* error) {
  const std::vector<uint8_t> bytes = WriteDatosAGuardarNrbf(datos);
  return WriteSaveTemp(path, bytes, error) && CommitSaveTemp(path, error);
}
