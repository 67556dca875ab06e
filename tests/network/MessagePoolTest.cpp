// The message pool: first in, first out per class, instances given back unchanged, and made
// from the received bytes when the pool of their class is empty.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "MsgDefines/HeartbeatCheckDecoder.h"
#include "MsgDefines/HeartbeatCheckEncoder.h"
#include "network/StructBase.h"
#include "network/StructClass.h"
#include "rt/ByteArray.h"
#include "rt/Error.h"
#include "support/LogCapture.h"

namespace {

using MsgDefines::HeartbeatCheckDecoder;
using MsgDefines::HeartbeatCheckEncoder;
using network::StructBase;
using network::StructClass;
using Bytes = std::vector<uint8_t>;

std::shared_ptr<rt::ByteArray> beat(uint8_t needAck, uint8_t checknum) {
    return std::make_shared<rt::ByteArray>(Bytes{4, 0, 0, 0, 0, 0, 0xFF, 0xFE, needAck, checknum});
}

TEST(MessagePool, GivesInstancesBackFirstInFirstOut) {
    auto a = StructBase::getMsg<HeartbeatCheckDecoder>(beat(1, 10));
    auto b = StructBase::getMsg<HeartbeatCheckDecoder>(beat(1, 20));
    auto c = StructBase::getMsg<HeartbeatCheckDecoder>(beat(1, 30));
    EXPECT_NE(a, b);
    EXPECT_EQ(a->GetValue("checknum").toInt(), 10);  // made from the bytes
    StructBase::putMsg(b);
    StructBase::putMsg(a);
    StructBase::putMsg(c);
    EXPECT_EQ(StructBase::poolLength(StructClass::of<HeartbeatCheckDecoder>()), 3u);

    auto first = StructBase::getMsg<HeartbeatCheckDecoder>(beat(0, 99));
    EXPECT_EQ(first, b);
    EXPECT_EQ(first->GetValue("checknum").toInt(), 99);  // reloaded
    auto second = StructBase::getMsg<HeartbeatCheckDecoder>();
    EXPECT_EQ(second, a);
    EXPECT_EQ(second->GetValue("checknum").toInt(), 10);  // no bytes: its old values
    EXPECT_EQ(StructBase::getMsg<HeartbeatCheckDecoder>(), c);
    auto fresh = StructBase::getMsg<HeartbeatCheckDecoder>();
    EXPECT_NE(fresh, a);
    EXPECT_NE(fresh, b);
    EXPECT_NE(fresh, c);
    EXPECT_EQ(fresh->GetValue("checknum").toInt(), 0);
}

TEST(MessagePool, EachClassHasItsOwnPool) {
    auto dec = StructBase::getMsg<HeartbeatCheckDecoder>();
    StructBase::putMsg(dec);
    // An encoder without a constructor taking bytes is made, then reads them.
    auto enc = StructBase::getMsg<HeartbeatCheckEncoder>(beat(0, 7));
    EXPECT_NE(static_cast<StructBase*>(enc.get()), static_cast<StructBase*>(dec.get()));
    EXPECT_EQ(enc->GetValue("checknum").toInt(), 7);
    EXPECT_EQ(enc->GetValue("isneedACK").toInt(), 0);

    // The untyped form, with the class as a value.
    const StructClass& cls = StructClass::of<HeartbeatCheckDecoder>();
    EXPECT_EQ(cls.name(), "MsgDefines::HeartbeatCheckDecoder");
    std::shared_ptr<StructBase> same = StructBase::getMsg(cls, nullptr);
    EXPECT_EQ(same.get(), static_cast<StructBase*>(dec.get()));
}

TEST(MessagePool, RefusesWhatCannotBeHandedOutAgain) {
    EXPECT_THROW(StructBase::putMsg(nullptr), rt::TypeError);
    auto gone = std::make_shared<HeartbeatCheckDecoder>();
    gone->Clear();
    EXPECT_THROW(StructBase::putMsg(gone), rt::ArgumentError);

    // Put back twice, it is still handed out once.
    auto m = std::make_shared<HeartbeatCheckDecoder>();
    StructBase::putMsg(m);
    StructBase::putMsg(m);
    const StructClass& cls = StructClass::of<HeartbeatCheckDecoder>();
    EXPECT_EQ(StructBase::poolLength(cls), 1u);
    EXPECT_EQ(StructBase::getMsg<HeartbeatCheckDecoder>(), m);
    EXPECT_NE(StructBase::getMsg<HeartbeatCheckDecoder>(), m);
}

TEST(MessagePool, TracesTheLengthOfAPool) {
    testsupport::LogCapture log;
    const StructClass& cls = StructClass::of<HeartbeatCheckEncoder>();
    StructBase::traclen(cls);
    EXPECT_TRUE(log.traces().empty());
    StructBase::putMsg(std::make_shared<HeartbeatCheckEncoder>());
    StructBase::traclen(cls);
    ASSERT_EQ(log.traces().size(), 1u);
    EXPECT_EQ(log.traces()[0], "MsgDefines::HeartbeatCheckEncoder类， 长度：1");

    // Forgotten, the pools are as a new run finds them; an instance handed out before goes back.
    auto out = StructBase::getMsg<HeartbeatCheckEncoder>();
    StructBase::putMsg(std::make_shared<HeartbeatCheckEncoder>());
    StructBase::forgetPools();
    EXPECT_EQ(StructBase::poolLength(cls), 0u);
    StructBase::traclen(cls);
    EXPECT_EQ(log.traces().size(), 1u);
    StructBase::putMsg(out);
    EXPECT_EQ(StructBase::getMsg<HeartbeatCheckEncoder>(), out);
}

}  // namespace
