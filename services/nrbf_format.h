// MS-NRBF constants shared by the save-file writer and reader.
#pragma once

#include <cstdint>
#include <string_view>

// Record types the save file uses.
enum class NrbfRecord : uint8_t {
  kSerializationHeader = 0,
  kClassWithMembersAndTypes = 5,
  kMessageEnd = 11,
  kBinaryLibrary = 12,
};

// Member kind "Primitive" of BinaryTypeEnumeration.
inline constexpr uint8_t kNrbfBinaryTypePrimitive = 0;

// Header fields every stream carries: HeaderId -1, format version 1.0.
inline constexpr int32_t kNrbfHeaderId = -1;
inline constexpr int32_t kNrbfMajorVersion = 1;
inline constexpr int32_t kNrbfMinorVersion = 0;

// Ids the writer gives the one object and its library.
inline constexpr int32_t kNrbfRootObjectId = 1;
inline constexpr int32_t kNrbfLibraryId = 2;

// The library the writer names; readers accept any library name.
inline constexpr std::string_view kSaveLibraryName =
    "Resortera, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
