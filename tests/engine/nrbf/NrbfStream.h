#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A hand-made binary formatter stream, built record by record, for feeding the reader exactly the bytes
// a case needs.
struct NrbfStream {
    std::string bytes;

    NrbfStream& u8(uint8_t v) {
        bytes.push_back(static_cast<char>(v));
        return *this;
    }
    NrbfStream& i32(int32_t v) {
        for (int i = 0; i < 4; ++i)
            u8(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    NrbfStream& str(std::string_view s) {
        auto n = static_cast<uint32_t>(s.size());
        do {
            u8(static_cast<uint8_t>((n & 0x7F) | (n > 0x7F ? 0x80 : 0)));
            n >>= 7;
        } while (n);
        bytes += s;
        return *this;
    }
    NrbfStream& header(int32_t root = 1) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
    NrbfStream& library(int32_t id, std::string_view name) { return u8(12).i32(id).str(name); }
    // A user class record with every member a 32-bit integer (values follow).
    NrbfStream& intClass(int32_t id, std::string_view name, std::initializer_list<std::string_view> members,
                         int32_t library) {
        u8(5).i32(id).str(name).i32(static_cast<int32_t>(members.size()));
        for (auto m : members)
            str(m);
        for (size_t i = 0; i < members.size(); ++i)
            u8(0);
        for (size_t i = 0; i < members.size(); ++i)
            u8(8);
        return i32(library);
    }
    // A user class record with one member of the given binary type code (and no extra type info).
    NrbfStream& oneMemberClass(int32_t id, std::string_view name, std::string_view member, uint8_t type,
                               int32_t library) {
        return u8(5).i32(id).str(name).i32(1).str(member).u8(type).i32(library);
    }
    NrbfStream& string(int32_t id, std::string_view s) { return u8(6).i32(id).str(s); }
    NrbfStream& ref(int32_t id) { return u8(9).i32(id); }
    NrbfStream& end() { return u8(11); }
};
