#include "profilecipher.h"

ProfileCipher::ProfileCipher() = default;

ProfileCipher::~ProfileCipher() = default;
