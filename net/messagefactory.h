#pragma once

#include "encoding/serialization.h"
#include "records/cbasemessage.h"

// True when the buffer can hold a frame and a message type (more than 8
// bytes); logs to the debug channel otherwise.
bool checkInVectorValidity(const ByteVector &buffer);

// Turns a received, framed buffer into a new message record (the caller owns
// it) and adds the bytes it took to *consumed. Null, with a debug line, for a
// short or damaged buffer, a frame that disagrees with the data, or an
// unknown message type.
CBaseMessage *createMessageFromBuffer(const ByteVector &buffer, unsigned *consumed);
