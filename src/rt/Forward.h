// Declarations of the runtime's classes, for headers that only name them (references, pointers,
// return types of declared functions) and so need not include their definitions.
#pragma once

namespace rt {

class Application;
class Array;
class ByteArray;
class Date;
class Dictionary;
class DynamicObject;
class Error;
class Event;
class EventDispatcher;
class File;
class FileStream;
class Function;
class MessageChannel;
class Object;
class RegExp;
class Socket;
class Timer;
class URLLoader;
class URLRequest;
class URLStream;
class Value;
class Worker;
class Xml;
class XmlList;

}  // namespace rt
