// The first controls of "Wygląd" for every kind but a thread, chosen by kind.
import type { CardElement } from '../../model/boardRecords';
import { ChronicleProps } from './ChronicleProps';
import { PhoneCardProps } from './PhoneCardProps';
import { BoardLinkProps, EventCardProps, PersonCardProps, PlaceCardProps } from './RecordCardProps';
import { MapWindowProps } from './MapWindowProps';
import { TimelineWindowProps } from './TimelineWindowProps';
import { HeadingAppearance, NoteAppearance, PhotoCaption } from './TextCardProps';

export function AppearanceProps({ element }: { element: CardElement }) {
  switch (element.kind) {
    case 'note':
      return <NoteAppearance element={element} />;
    case 'heading':
      return <HeadingAppearance element={element} />;
    case 'photo':
      return <PhotoCaption element={element} />;
    case 'boardLink':
      return <BoardLinkProps element={element} />;
    case 'person':
      return <PersonCardProps element={element} />;
    case 'placeCard':
      return <PlaceCardProps element={element} />;
    case 'eventCard':
      return <EventCardProps element={element} />;
    case 'phone':
      return <PhoneCardProps element={element} />;
    case 'chronicleCard':
      return <ChronicleProps element={element} />;
    case 'mapWindow':
      return <MapWindowProps element={element} />;
    case 'timelineWindow':
      return <TimelineWindowProps element={element} />;
    // A recording has none here.
    case 'recording':
      return null;
  }
}
