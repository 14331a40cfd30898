<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A one-text stand-in for Qt's English translation, for the start-up
     tests. tst_startup.cpp holds the bytes that "lrelease qtbase_en.ts"
     makes from it. -->
<TS version="2.1" language="en">
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>Cancel</source>
        <translation>Cancel (English)</translation>
    </message>
</context>
</TS>
